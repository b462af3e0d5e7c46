// ExShowEquipRewardPop: the result of a treasure draw, pushed as a module over the recruitment
// page: one card per draw result (a hero portrait for a hero, else the item with its count),
// five to a row, each with its name, and an OK button that closes it. The draw's items and
// heroes are already in the local store when it opens (the page stores them).
#pragma once

#include <memory>

#include "engine/platform/JsonFwd.h"
#include "src/gui/vx/VXDialog.h"
#include "src/layer/exchange_layer/ExchangeRecords.h"
#include "src/layer/exchange_layer/RecruitDraw.h"

class ExShowEquipRewardPop : public VXDialog {
 public:
  static constexpr const char* kModulePath = RecruitDraw::kEquipRewardPath;
  static constexpr int kPerRow = 5;

  // From the whole "recruitRequest?" reply.
  static std::shared_ptr<ExShowEquipRewardPop> create(const engine::json::Value& reply);

  ExShowEquipRewardPop() = default;

 private:
  void init(const RecruitReply& reply);
};

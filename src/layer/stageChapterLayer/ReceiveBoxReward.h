// ReceiveBoxReward: the pop-up of a chapter's star box on the chapter map: the chapter's name,
// its stars against the total, the rewards of its row (`prizeitemsid1` on, `prizecount` cells)
// and whether the box is still to be earned, claimable or claimed.
#pragma once

#include <memory>

#include "src/gui/VXPopLayer.h"
#include "src/layer/stageChapterLayer/StageChapterLayer.h"

class ReceiveBoxReward : public VXPopLayer {
 public:
  static constexpr const char* kName = "ReceiveBoxReward";

  // The caller adds it as a child.
  static std::shared_ptr<ReceiveBoxReward> create(const ChapterBoxData& data);
  const ChapterBoxData& data() const { return _data; }
  // ChapterBoxState of the record.
  int state() const;

 protected:
  ReceiveBoxReward() = default;

 private:
  ChapterBoxData _data;
};

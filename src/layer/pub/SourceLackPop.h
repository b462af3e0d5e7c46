// SourceLackPop: the pop-up that tells the player which resource is lacking (diamonds, stamina,
// gold, jade, an item or lucky coins, by id 1 to 6) and where more of it comes from.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/gui/VXPopLayer.h"

struct SourceLackParams {
  int id = 1;
};

class SourceLackPop : public VXPopLayer {
 public:
  static constexpr const char* kName = "SourceLackPop";

  // The caller adds it to a node of its own.
  static std::shared_ptr<SourceLackPop> create(const SourceLackParams& params);

  int getLackId() const { return _id; }
  const std::string& getTitle() const { return _title; }
  const std::vector<std::string>& getWays() const { return _ways; }

 protected:
  SourceLackPop() = default;

 private:
  void build();

  int _id = 1;
  std::string _title;
  std::vector<std::string> _ways;
};

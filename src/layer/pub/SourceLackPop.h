// SourceLackPop: the pop-up that tells the player which resource is lacking (diamonds, stamina,
// gold, jade, an item or lucky coins, by id 1 to 6) and where more of it comes from: one button
// per way, each jumping to the screen that gives it (the pop-up closes). Opened to get more of a
// resource that is not lacking (the main city's plus buttons), it only names the ways. While it
// is up the tutorial waits (GuideHold).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/gui/VXPopLayer.h"

struct SourceLackParams {
  int id = 1;
  bool lacking = true;  // false: the title does not say that the resource is lacking
};

class SourceLackPop : public VXPopLayer {
 public:
  static constexpr const char* kName = "SourceLackPop";

  // The caller adds it to a node of its own.
  static std::shared_ptr<SourceLackPop> create(const SourceLackParams& params);

  int getLackId() const { return _id; }
  const std::string& getTitle() const { return _title; }
  const std::vector<std::string>& getWays() const { return _ways; }
  // The button of way i (from 0), named "lackWay" followed by i.
  static std::string wayName(std::size_t i) { return "lackWay" + std::to_string(i); }

 protected:
  SourceLackPop() = default;

 private:
  void build();

  int _id = 1;
  bool _lacking = true;
  std::string _title;
  std::vector<std::string> _ways;
};

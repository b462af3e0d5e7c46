/*
 * Turns slot-machine JSON into page and reply records and supplies the reel's motion and the image
 * paths. Both parsers pass their digit list through digitsOf, so a bad entry keeps its position as
 * kUndrawn. SlotPage::todayPosition picks a window, SpinReply::target reads the reply's digit for
 * that position, and reelFor builds the run that rests on it. The twin tables are constant data,
 * and pageImages derives its list from them.
 */
#include "src/layer/activity_layer/SlotMachineRecords.h"

#include <algorithm>

#include "engine/platform/Json.h"

namespace slots {

namespace json = engine::json;

namespace {

// A value that gives no integer, or one outside 0 to 9, becomes kUndrawn, so later code tests for
// a single marker.
int digitOf(const Value& v) {
  auto n = json::toInteger<int>(v);
  return n && *n >= 0 && *n <= 9 ? *n : kUndrawn;
}

std::vector<int> digitsOf(const Value& list) {
  std::vector<int> out;
  if (!list.is_array()) return out;
  for (const auto& v : list) out.push_back(digitOf(v));
  return out;
}

}  // namespace

SlotPage SlotPage::parse(const Value& data, std::size_t positions) {
  SlotPage p;
  p.digits = digitsOf(json::member(data, "list"));
  // The page always shows its twin's number of windows.
  p.digits.resize(positions, kUndrawn);
  p.canSpin = json::getInteger<int>(data, "yaoState") == 1;
  p.rewardState = json::getInteger<int>(data, "rewardState");
  p.drawingOpen = json::getInteger<int>(data, "finishState") == 1;
  p.beginMonth = json::member(data, "beginMonth");
  p.beginDay = json::member(data, "beginDay");
  p.endMonth = json::member(data, "endMonth");
  p.endDay = json::member(data, "endDay");
  return p;
}

std::optional<std::size_t> SlotPage::todayPosition() const {
  // The index is tested before it is decremented, so the unsigned counter stops at 0 instead of
  // wrapping. With {-1, -1, 3, 7} the scan from the right returns 1.
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] == kUndrawn) return i;
  }
  return std::nullopt;
}

SpinReply SpinReply::parse(const Value& reply) {
  SpinReply r;
  r.digits = digitsOf(json::member(reply, "list"));
  const Value& finish = json::member(reply, "finishState");
  // The null test comes first so that a reply without finishState is not taken for the last draw.
  r.drewLast = !finish.is_null() && json::toInteger<int>(finish) == 0;
  return r;
}

std::optional<int> SpinReply::target(std::optional<std::size_t> position) const {
  // Reply digits are not resized to the window count, so the position is checked against the list
  // before it is read.
  if (!position || *position >= digits.size() || digits[*position] == kUndrawn) return std::nullopt;
  return digits[*position];
}

std::string digitText(int digit) { return digit >= 0 && digit <= 9 ? std::to_string(digit) : "?"; }

std::string digitImage(int digit) {
  if (digit < 0 || digit > 9) return questionImage();
  // File numbers run one ahead of the digits: digit 9 is slot_10.png.
  return std::string(kDir) + "slot_" + std::to_string(digit + 1) + ".png";
}

std::string questionImage() { return std::string(kDir) + "slot_wen.png"; }

// Digit 3 stops at 210 * 24 = 5040.
double stopDistance(int digit) { return kPitch * (21 + digit); }

chance::SteppedReel reelFor(int digit) {
  const double L = stopDistance(digit);
  return chance::SteppedReel(L, [L](double s, double m) -> chance::ReelBand {
    auto band = [s](double move, double delay) {
      return chance::ReelBand{.move = move, .addition = move, .delay = delay, .counter = s};
    };
    // For digit 0, L is 4410. The moves start at 20, then 25 until the counter passes 420, then
    // 90, and shrink over the last five pitches.
    if (s <= 420) return band(std::min(m + 20, 25.0), 0.03);
    if (s < L - 5 * kPitch) return band(90, 0.02);
    if (s < L - 4 * kPitch) return band(70, 0.025);
    if (s < L - 3 * kPitch) return band(50, 0.035);
    if (s < L - 2 * kPitch) return band(30, 0.04);
    if (s < L - kPitch) return band(10, 0.045);
    if (s < L) return band(8, 0.05);
    // The counter equals the distance before this move, so L - s is zero or negative and pulls
    // back the overshoot. For digit 0 the counter goes from 4405 to 4413 and this move is -3,
    // which lands on 4410.
    return band(L - s, 0.06);
  });
}

const SlotTwin& goldTwin() {
  // Static storage keeps the twin alive for the whole program, which SlotMachineLayer needs
  // because it stores a reference.
  static const SlotTwin t{.positions = 7,
                          .playEndpoint = "yaoSilver?",
                          .claimEndpoint = "yaoSilverReward?",
                          .totals = activity::ClaimTotals::GoldAndFeicui,
                          .activityId = 2,
                          .ownImages = {"bg.png", "slot_bg.png", "get1.png", "end1.png"},
                          .openStrip = "get1.png",
                          .finalStrip = "end1.png",
                          .windowImage = "slot_bg.png"};
  return t;
}

const SlotTwin& ingotTwin() {
  static const SlotTwin t{.positions = 4,
                          .playEndpoint = "yaoGold?",
                          .claimEndpoint = "yaoGoldReward?",
                          .totals = activity::ClaimTotals::Ingot,
                          .activityId = 1,
                          .ownImages = {"bgImg.png", "bg2.jpg", "gold.png", "slot_bg2.png",
                                        "get2.png", "end2.png"},
                          .openStrip = "get2.png",
                          .finalStrip = "end2.png",
                          .windowImage = "slot_bg2.png"};
  return t;
}

std::vector<std::string> pageImages(const SlotTwin& twin) {
  std::vector<std::string> out;
  for (const auto& f : twin.ownImages) out.push_back(std::string(kDir) + f);
  out.push_back(questionImage());
  for (int d = 0; d <= 9; ++d) out.push_back(digitImage(d));
  for (const char* f : {"begin_btn_up.png", "begin_btn_down.png", "time.png"}) {
    out.push_back(std::string(kDir) + f);
  }
  return out;
}

}  // namespace slots

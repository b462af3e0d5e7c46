// The slot machines' page data ("yaoSilverWindow?" / "yaoGoldWindow?") and play replies
// ("yaoSilver?" / "yaoGold?") decoded once, the reel's stop distance and band rule, the digit
// images, and what distinguishes the gold-and-jade twin from the diamond twin.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/JsonValue.h"
#include "src/layer/activity_layer/ClaimReply.h"
#include "src/layer/activity_layer/SteppedReel.h"

namespace slots {

using Value = engine::json::Value;

inline constexpr int kUndrawn = -1;
inline constexpr double kPitch = 210;   // px between reel symbols, and the window's height
inline constexpr int kSymbols = 31;     // "?" then three cycles of the ten digits
inline constexpr const char* kDir = "res/activities/slotMachine/";

// The page data. A digit outside 0 to 9 (or no number) counts as undrawn.
struct SlotPage {
  std::vector<int> digits;   // left to right; kUndrawn where not drawn yet
  bool canSpin = false;      // yaoState 1
  int rewardState = 0;       // 0 not yet, 1 claimable, 2 claimed
  bool drawingOpen = false;  // finishState 1
  Value beginMonth, beginDay, endMonth, endDay;

  static SlotPage parse(const Value& data, std::size_t positions);
  // Today's position (from 0): the last undrawn one; none when every digit is drawn.
  std::optional<std::size_t> todayPosition() const;
};

// A successful play reply: the digits after the spin and whether it drew the last one.
struct SpinReply {
  std::vector<int> digits;  // as the reply lists them (kUndrawn for -1 or a bad entry)
  bool drewLast = false;    // finishState 0

  static SpinReply parse(const Value& reply);
  // The digit the reel stops on: the reply's digit at `position`, when it is one of 0 to 9.
  std::optional<int> target(std::optional<std::size_t> position) const;
};

// The strip label of a digit: the digit, or "?".
std::string digitText(int digit);
// The image of digit 0 to 9 ("slot_1.png" is digit 0); the "?" image for anything else.
std::string digitImage(int digit);
std::string questionImage();

// The reel's stop distance for digit T: symbol 21 + T, in the third cycle.
double stopDistance(int digit);
chance::SteppedReel reelFor(int digit);

// What the twins differ in.
struct SlotTwin {
  std::size_t positions = 7;
  const char* playEndpoint = "yaoSilver?";
  const char* claimEndpoint = "yaoSilverReward?";
  activity::ClaimTotals totals = activity::ClaimTotals::GoldAndFeicui;
  int activityId = 2;
  std::vector<std::string> ownImages;  // file names in kDir
  std::string openStrip, finalStrip, windowImage;
};

const SlotTwin& goldTwin();
const SlotTwin& ingotTwin();

// Every image of kDir a slot page of that twin loads (dropped on cleanup).
std::vector<std::string> pageImages(const SlotTwin& twin);

}  // namespace slots

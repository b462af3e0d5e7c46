// The lucky draw's data decoded once: its page data ("chouRewardList?"), a pull's reply
// ("receiveChouReward?"), the 19 prizes of GongXiFaCai with their words, the two word reels
// (spin-up and landing, with their band rules), the win notices of the ticker and the rows of
// the prize list.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/JsonValue.h"
#include "src/data/RewardEntry.h"
#include "src/layer/activity_layer/SteppedReel.h"

namespace luckyDraw {

using Value = engine::json::Value;

inline constexpr int kPrizes = 19;
inline constexpr double kWordPitch = 140;  // px between reel words, and the window's height
inline constexpr double kSpinUpStop = 560;
inline constexpr double kSpinUpLandingAt = 420;  // the landing set-up starts past this
inline constexpr double kLandingStop = 700;      // 5 words: word T fills the window
inline constexpr double kBlurEndsAt = 80;        // the blur goes past this
inline constexpr std::size_t kMaxNotices = 20;
inline constexpr const char* kDir = "res/activities/newyear/luckyDraw/";

struct DrawPage {
  Value beginMonth, beginDay, endMonth, endDay;
  Value cost = 0;  // diamonds of the next pull; 0 free

  static DrawPage parse(const Value& data);
  bool isFree() const;
};

struct DrawReply {
  std::optional<int> configId;  // 1 to 19; none for anything else
  Value cost = 0;

  static DrawReply parse(const Value& reply);
};

struct Prize {
  int id = 0;
  RewardEntry reward;
  std::string description;  // miaoshu

  // The prize's word: the description's text before its full-width colon, or its first four
  // characters when it has none (never part of a character).
  std::string word() const;
};

// Every GongXiFaCai row in table order.
std::vector<Prize> prizes();
std::optional<Prize> prizeById(std::optional<int> id);

// A word's picture; an empty path for a number outside 1 to 19.
std::string wordImage(int n);
// The words of the landing reel's symbols 1 to 5 for prize T: T-4 to T in the cycle of 19.
std::vector<int> landingWords(int target);

chance::SteppedReel spinUpReel();
chance::SteppedReel landingReel();

// One row of the ticker, as separate runs (nothing of a name is read as markup).
struct NoticeRow {
  std::string lead;   // the winner, LANGUAGE_TIPS_YAO and a blank
  std::string word;   // green
  std::string verb;   // a blank and LANGUAGE_VERBS.get
  std::string prize;  // yellow, one size larger; empty without a prize row
};
NoticeRow noticeRow(const Value& notice);

// A row of the prize list: the word, " :", then "(" LANGUAGE_VERBS.canGet ")".
std::string prizeListText(const Prize& prize);

}  // namespace luckyDraw

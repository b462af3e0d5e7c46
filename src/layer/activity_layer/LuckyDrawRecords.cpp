/*
 * Decodes the lucky draw's page data, pull replies, prize rows and win notices, and sets the step
 * rules of its two word reels. Table rows of GongXiFaCai pass through one decoder, prizeOf,
 * whether read as a whole list or singly by id; a notice looks its prize up the same way. Prize
 * numbers run from 1 to kPrizes, and the landing reel's words wrap round within that cycle.
 */
#include "src/layer/activity_layer/LuckyDrawRecords.h"

#include "engine/platform/Json.h"
#include "engine/ui/Utf8.h"
#include "src/data/GameData.h"
#include "src/data/ItemInfo.h"
#include "src/language/LanguageFormat.h"
#include "src/language/LanguageZh.h"
#include "src/resource/Resource.h"

namespace luckyDraw {

namespace json = engine::json;

namespace {

constexpr std::string_view kFullWidthColon = "：";
constexpr std::size_t kWordLength = 4;

Prize prizeOf(const Value& row) {
  Prize p;
  p.id = json::getInteger<int>(row, "id");
  p.reward.rewardtype = json::getInteger<int>(row, "rewardtype1");
  // The cell holds either "id#amount" or a bare amount: "12#5" gives id 12 and amount 5, "300"
  // gives amount 300 and an empty id part.
  const std::string cell = json::getString(row, "rewardcanshu1");
  const auto hash = cell.find('#');
  const std::string idPart = hash == std::string::npos ? "" : cell.substr(0, hash);
  const std::string amount = hash == std::string::npos ? cell : cell.substr(hash + 1);
  p.reward.num = json::toNumber(Value(amount)).value_or(0);
  // The id part is read for items only; other reward types keep the default id.
  if (p.reward.rewardtype == RewardEntry::kItem) {
    p.reward.id = json::toInteger<std::int64_t>(Value(idPart)).value_or(0);
  }
  p.description = json::getString(row, "miaoshu");
  return p;
}

// Move and addition are one number here, which keeps the counter in step with the distance moved.
chance::ReelBand band(double s, double move, double delay) {
  return {.move = move, .addition = move, .delay = delay, .counter = s};
}

}  // namespace

DrawPage DrawPage::parse(const Value& data) {
  DrawPage p;
  p.beginMonth = json::member(data, "beginMonth");
  p.beginDay = json::member(data, "beginDay");
  p.endMonth = json::member(data, "endMonth");
  p.endDay = json::member(data, "endDay");
  if (json::has(data, "cost")) p.cost = json::member(data, "cost");
  return p;
}

bool DrawPage::isFree() const { return json::toNumber(cost).value_or(0) == 0; }

DrawReply DrawReply::parse(const Value& reply) {
  DrawReply r;
  auto id = json::toInteger<int>(json::member(reply, "configId"));
  // An id outside the prize range leaves configId empty, so callers need only test for a value.
  if (id && *id >= 1 && *id <= kPrizes) r.configId = id;
  if (json::has(reply, "cost")) r.cost = json::member(reply, "cost");
  return r;
}

std::string Prize::word() const {
  const auto colon = description.find(kFullWidthColon);
  // The offset is in bytes, and cutting just before the colon's first byte leaves the preceding
  // character whole.
  if (colon != std::string::npos) return description.substr(0, colon);
  return engine::utf8::prefix(description, kWordLength);
}

std::vector<Prize> prizes() {
  std::vector<Prize> out;
  const Value rows = gameData().getDataFromCSV("GongXiFaCai");
  if (!rows.is_array()) return out;
  for (const auto& row : rows) out.push_back(prizeOf(row));
  return out;
}

std::optional<Prize> prizeById(std::optional<int> id) {
  if (!id) return std::nullopt;
  const Value row = gameData().getRowByPrimaryKey("GongXiFaCai", std::to_string(*id));
  // An empty row is treated like a missing one, so no prize is made of defaults alone.
  if (!row.is_object() || row.empty()) return std::nullopt;
  return prizeOf(row);
}

std::string wordImage(int n) {
  if (n < 1 || n > kPrizes) return "";
  return std::string(kDir) + "word_" + std::to_string(n) + ".png";
}

std::vector<int> landingWords(int target) {
  std::vector<int> out;
  // Adding two cycles keeps the dividend positive for low targets, as % would give a negative
  // remainder: target 2 yields 17, 18, 19, 1, 2.
  for (int k = 4; k >= 0; --k) out.push_back((target - k - 1 + 2 * kPrizes) % kPrizes + 1);
  return out;
}

chance::SteppedReel spinUpReel() {
  return chance::SteppedReel(kSpinUpStop, [](double s, double m) {
    // The move grows by 10 a step and is held at 35 in this band; the later bands use fixed moves.
    if (s <= 280) return band(s, std::min(m + 10, 35.0), 0.03);
    if (s < 420) return band(s, 50, 0.02);
    return band(s, 80, 0.02);
  });
}

// Past word T by 5 px, then back: at 700 the counter is set back to 690 and its next addition
// is 15, so that the step after the overshoot still runs and pulls the reel back.
chance::SteppedReel landingReel() {
  return chance::SteppedReel(kLandingStop, [](double s, double) -> chance::ReelBand {
    if (s <= 280) return band(s, 80, 0.02);
    if (s < 420) return band(s, 30, 0.02);
    if (s < 560) return band(s, 10, 0.03);
    if (s < kLandingStop) return band(s, 5, 0.03);
    if (s == kLandingStop) return {.move = 5, .addition = 15, .delay = 0.06, .counter = 690};
    // At 705 the move is 700 - 705 = -5, which takes back the overshoot of 5 px.
    return band(s, kLandingStop - s, 0.06);
  });
}

NoticeRow noticeRow(const Value& notice) {
  NoticeRow row;
  row.lead = json::getString(notice, "charName") + std::string(LANGUAGE_TIPS_YAO) + " ";
  row.word = LANGUAGE_KEY_GONGXIFACAI(json::member(notice, "id"));
  row.verb = " " + std::string(LANGUAGE_VERBS.get);
  auto id = json::toInteger<int>(json::member(notice, "id"));
  // Without a matching prize row the other three runs still stand and only the prize text stays
  // empty.
  if (auto prize = prizeById(id)) {
    const std::string amount = json::numberText(prize->reward.num);
    if (prize->reward.rewardtype == RewardEntry::kItem) {
      const ItemInfo info = ItemInfo::read(
          gameData().getRowByPrimaryKey("ItemInfoList", std::to_string(prize->reward.id)));
      row.prize = amount + std::string(LANGUAGE_UNKNOWN.a) + info.name;
    } else {
      const int type = prize->reward.rewardtype;
      // A negative type is read as index 0, since the cast would turn it into a huge index.
      row.prize = amount + vx::resource.name[static_cast<std::size_t>(type > 0 ? type : 0)];
    }
  }
  return row;
}

std::string prizeListText(const Prize& prize) {
  return prize.word() + " :" + "(" + std::string(LANGUAGE_VERBS.canGet) + ")";
}

}  // namespace luckyDraw

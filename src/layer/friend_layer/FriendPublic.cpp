/*
 * Keeps the friend list, the talk lines and the news of a session in one shared instance and
 * reports changes of the unread flags as red-dot events. The friend list is unset until
 * setFriendData fills it, and until then updates of single friends are dropped. For a player's
 * details it prefers the record already in the list and asks the server only for a player it does
 * not find there. The icon, camp and time helpers use none of this stored state.
 */
#include "src/layer/friend_layer/FriendPublic.h"

#include <chrono>
#include <initializer_list>
#include <utility>

#include "engine/platform/Json.h"
#include "engine/platform/Singleton.h"
#include "src/gui/vx/VXLabel.h"
#include "src/init/CustomEvent.h"
#include "src/language/LanguageZh.h"
#include "src/layer/friend_layer/FriendInfoPop.h"
#include "src/macro/Macro.h"
#include "src/network/http/ClientHttp.h"
#include "src/resource/Resource.h"
#include "src/vx/EventBus.h"
#include "src/vx/RedPointName.h"

namespace json = engine::json;
using Value = engine::json::Value;

namespace {

// Kept so that a long session cannot grow the lists without bound.
constexpr std::size_t kMaxNews = 100;
constexpr std::size_t kMaxTalk = 200;

// New entries are appended at the back, so erasing from the front drops the oldest ones first.
void keepNewest(Value& list, std::size_t max) {
  while (list.size() > max) list.erase(list.begin());
}

void redPoint(std::string_view name, bool visible) {
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_FUNCIONS_REDDOT,
                    Value{{"name", name}, {"visible", visible}});
}
}  // namespace

FriendPublic& FriendPublic::getInstance() {
  return engine::Singleton<FriendPublic>::get([] { return new FriendPublic(); });
}

void FriendPublic::resetInstance() {
  engine::Singleton<FriendPublic>::reset();
}

// The event goes out only when the flag changes, so a run of new messages lights the dot once and
// reading twice sends nothing more.
void FriendPublic::setUnreadMsgs(bool unread) {
  if (unreadMsgs_ == unread) return;
  unreadMsgs_ = unread;
  redPoint(RedPointName::friend_, unread);
}

void FriendPublic::setUnreadNews(bool unread) {
  if (unreadNews_ == unread) return;
  unreadNews_ = unread;
  redPoint(RedPointName::newsMsg, unread);
}

void FriendPublic::addNewMsgs(const Value& notice) {
  news_.push_back(notice);
  keepNewest(news_, kMaxNews);
  setUnreadNews(true);
}

// The pointer leads into the list itself and holds only until the list next changes, since adding
// or erasing a record can move the others. Use it at once and do not keep it.
Value* FriendPublic::findFriend(std::int64_t charId) {
  if (!friends_ || !friends_->is_array()) return nullptr;
  for (auto& f : *friends_) {
    if (json::getInt(f, "charId") == charId) return &f;
  }
  return nullptr;
}

// Before the list is loaded the record is dropped, because a list started here would pass for the
// complete one. A known charId is overwritten in place, which keeps its position and avoids a
// second entry.
void FriendPublic::addData(const Value& record) {
  if (!friends_) return;
  if (Value* known = findFriend(json::getInt(record, "charId"))) {
    *known = record;
    return;
  }
  friends_->push_back(record);
}

// Anything but an array becomes an empty list, so a loaded list without friends stays distinct
// from one that was never loaded.
void FriendPublic::setFriendData(const Value& list) {
  friends_ = list.is_array() ? list : Value::array();
}

void FriendPublic::freshFriendOnline(std::int64_t charId, bool online) {
  if (Value* f = findFriend(charId)) (*f)["onLine"] = online;
}

void FriendPublic::removeDataById(std::int64_t charId) {
  if (!friends_) return;
  auto& list = *friends_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (json::getInt(*it, "charId") == charId) {
      // The erase makes the iterator invalid, so the loop has to end here. Only the first record
      // with this charId is removed.
      list.erase(it);
      return;
    }
  }
}

void FriendPublic::addTalkMsg(const Value& line) {
  talk_.push_back(line);
  keepNewest(talk_, kMaxTalk);
  setUnreadMsgs(true);
}

// Any id other than 1 or 2 gives an empty text, so the icon's camp label then shows nothing.
std::string FriendPublic::getCampStr(const Value& campId) {
  auto id = json::toNumber(campId);
  if (id == 1) return std::string(LANGUAGE_CAMP_NAME1);
  if (id == 2) return std::string(LANGUAGE_CAMP_NAME2);
  return "";
}

void FriendPublic::readMsgs() {
  setUnreadMsgs(false);
}
void FriendPublic::readNews() {
  setUnreadNews(false);
}

void FriendPublic::httpGetFriendData(Target node, std::function<void()> function) {
  ClientHttp::httpCommon(
      kFriendListEndpoint, std::move(node), {}, [function](const HttpResponse& reply) {
        // The instance is looked up anew when the reply arrives, since resetInstance may have
        // replaced it while the request was under way.
        FriendPublic::getInstance().setFriendData(json::member(reply, "friends"));
        if (function) function();
      });
}

void FriendPublic::httpLookFriendInfo(Target node, const Value& userId,
                                      std::function<void(const HttpResponse&)> function) {
  ClientHttp::httpCommon(kPlayerInfoEndpoint, std::move(node), Value{{"charId", userId}},
                         std::move(function));
}

void FriendPublic::showFirendInfo(const Value& userId, const Target& node,
                                  std::optional<int> zOrder) {
  if (!node) return;
  auto open = [zOrder](engine::Node& parent, const Value& record) {
    auto pop = FriendInfoPop::create(record);
    if (zOrder) {
      parent.addChild(pop, *zOrder);
    } else {
      parent.addChild(pop);
    }
  };
  // An id that cannot be read as an integer ends the call with neither a pop-up nor a request.
  auto id = json::toInteger<std::int64_t>(userId);
  if (!id) return;
  // A listed friend opens at once without a request, so the pop-up is only as recent as the list.
  if (const Value* known = findFriend(*id)) {
    open(*node, *known);
    return;
  }
  // The callback holds the parent weakly; if the parent is gone when the reply comes, no pop-up is
  // made.
  std::weak_ptr<engine::Node> weak = node;
  httpLookFriendInfo(node, userId, [weak, open](const HttpResponse& reply) {
    if (auto parent = weak.lock()) open(*parent, reply);
  });
}

std::shared_ptr<engine::Node> FriendPublic::getFriendIcon(const FriendIconParams& params,
                                                          FriendIconOptions options) {
  auto icon = engine::Node::create();
  icon->setName("FriendIcon");
  icon->setContentSize({kIconSize, kIconSize});
  icon->setAnchorPoint({0.5f, 0.5f});
  // A templateId that is missing or no integer falls back to 1, so there is an id to look up a
  // picture for.
  auto id = json::toInteger<long long>(params.templateId).value_or(1);
  auto avatar = vx::createSprite(vx::resource.getHeroAvatorImgById(id));
  avatar->setName("friendAvatar");
  avatar->setAnchorPoint({0.5f, 0.5f});
  avatar->setPosition(kIconSize / 2, kIconSize / 2);
  icon->addChild(avatar, 0);
  auto level = VXLabel::create("Lv." + json::toText(params.level), 16);
  level->setName("friendLevel");
  level->setAnchorPoint({0, 1});
  level->setPosition(6, kIconSize - 4);
  icon->addChild(level, 1);
  if (!options.notShowCamp) {
    auto camp = VXLabel::create(getCampStr(params.campId), 16);
    camp->setName("friendCamp");
    camp->setAnchorPoint({0.5f, 0});
    camp->setPosition(kIconSize / 2, 4);
    icon->addChild(camp, 1);
  }
  return icon;
}

// Gives "MM-DD HH:MM" by one of two ways: a written date is cut up as it stands, without any zone
// shift, and a number is converted to UTC+8. Whatever fits neither way is returned as its own
// text.
std::string FriendPublic::getTimeStr(const Value& serverTime) {
  using namespace std::chrono;
  auto two = [](unsigned n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  std::string text = json::toText(serverTime);
  // "YYYY-MM-DD HH:MM:SS" (or with "/"): the month, day, hour and minute as written.
  auto digitsAt = [&text](std::initializer_list<std::size_t> at) {
    for (auto i : at) {
      if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
  };
  // The length test has to come first, because the checks after it read up to index 15.
  if (text.size() >= 16 && (text[4] == '-' || text[4] == '/') && text[10] == ' ' &&
      digitsAt({0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15})) {
    // "YYYY/03/05 14:07:09" gives "03/05" from index 5 and "14:07" from index 11; the replace
    // turns the slash into a dash, so both spellings end as "03-05 14:07".
    return text.substr(5, 5).replace(2, 1, "-") + " " + text.substr(11, 5);
  }
  auto number = json::toNumber(serverTime);
  if (!number || *number < 0) return text;
  // Seconds, or milliseconds from 1e11 on; a time past the year 9999 is no time of this game
  // and is shown as written.
  constexpr long long kServerZone = 8 * 3600;
  // 253402300799 is the last second of the year 9999 in UTC. The zone is taken off here because it
  // is added again below, so the shifted time still falls within that year.
  constexpr long long kLastSecond = 253402300799 - kServerZone;
  // Read as seconds, 1e11 lies beyond the year 5000, while as milliseconds it is still in 1973, so
  // the limit parts the two units for present-day times. 1700000000000 is divided to 1700000000
  // and prints the same "11-15 06:13" as 1700000000 itself.
  auto seconds = json::toInteger<long long>(*number >= 1e11 ? *number / 1000 : *number);
  if (!seconds || *seconds > kLastSecond) return text;
  // The zone is added by hand before the split into day and clock, so the text does not depend on
  // the device's own time zone.
  auto at = sys_seconds{std::chrono::seconds{*seconds} + std::chrono::seconds{kServerZone}};
  auto day = floor<days>(at);
  year_month_day date{day};
  hh_mm_ss clock{at - day};
  return two(static_cast<unsigned>(date.month())) + "-" + two(static_cast<unsigned>(date.day())) +
         " " + two(static_cast<unsigned>(clock.hours().count())) + ":" +
         two(static_cast<unsigned>(clock.minutes().count()));
}

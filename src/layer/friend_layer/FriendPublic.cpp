#include "src/layer/friend_layer/FriendPublic.h"

#include "engine/platform/Singleton.h"
#include "src/init/CustomEvent.h"
#include "src/language/LanguageZh.h"
#include "src/vx/EventBus.h"
#include "src/vx/RedPointName.h"

namespace json = engine::json;
using Value = engine::json::Value;

namespace {

// Kept so that a long session cannot grow the lists without bound.
constexpr std::size_t kMaxNews = 100;
constexpr std::size_t kMaxTalk = 200;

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

Value* FriendPublic::findFriend(std::int64_t charId) {
  if (!friends_ || !friends_->is_array()) return nullptr;
  for (auto& f : *friends_) {
    if (json::getInt(f, "charId") == charId) return &f;
  }
  return nullptr;
}

void FriendPublic::addData(const Value& record) {
  if (!friends_) return;
  if (Value* known = findFriend(json::getInt(record, "charId"))) {
    *known = record;
    return;
  }
  friends_->push_back(record);
}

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

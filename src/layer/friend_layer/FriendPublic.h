// FriendPublic: the friend store. Keeps the friend list with each friend's online state, the
// friend news (requests, gifts, spar and escort results, team invitations, a lost lordship) and
// the private chat lines, and raises the main city's friend and news red points.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Json.h"

// The kinds of friend news.
enum class FriendMsgType {
  ADD_FRIEND = 1,
  SEND_FLOWER = 2,
  FIGHT_FRIEND = 3,
  ESCORT_FIGHT = 4,
  MULTIPLE_INVITE = 5,
  CASTELLANFIGHT = 6,
};

class FriendPublic {
 public:
  using Value = engine::json::Value;

  static FriendPublic& getInstance();
  static void resetInstance();

  // A FriendNotice joins the news.
  void addNewMsgs(const Value& notice);
  // A FriendRecord joins the friend list (when the list was fetched; else the next fetch has it).
  void addData(const Value& record);
  void freshFriendOnline(std::int64_t charId, bool online);
  void removeDataById(std::int64_t charId);
  // A private chat line (ChatLineRecord of type 1).
  void addTalkMsg(const Value& line);

  // The friend list, or nothing while it was never fetched.
  const std::optional<Value>& getFriendData() const { return friends_; }
  // The fetched friend list replaces the kept one.
  void setFriendData(const Value& list);
  const Value& getNews() const { return news_; }
  const Value& getTalkMsgs() const { return talk_; }

  // The display name of a camp (1 and 2); "" for any other id.
  static std::string getCampStr(const Value& campId);

  void setRaceTime(const Value& count) { raceTime_ = count; }
  const Value& getRaceTime() const { return raceTime_; }

  // True while unread private messages, respectively unread news, exist.
  bool haveMsgs() const { return unreadMsgs_; }
  bool haveNews() const { return unreadNews_; }
  // The friend screens call these once the player has seen them.
  void readMsgs();
  void readNews();

 private:
  FriendPublic() = default;
  void setUnreadMsgs(bool unread);
  void setUnreadNews(bool unread);
  Value* findFriend(std::int64_t charId);

  std::optional<Value> friends_;
  Value news_ = Value::array();
  Value talk_ = Value::array();
  Value raceTime_;
  bool unreadMsgs_ = false;
  bool unreadNews_ = false;
};

// FriendPublic: the friend store. Keeps the friend list with each friend's online state, the
// friend news (requests, gifts, spar and escort results, team invitations, a lost lordship) and
// the private chat lines, and raises the main city's friend and news red points.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/platform/JsonValue.h"
#include "src/network/http/HttpRequest.h"

// The kinds of friend news.
enum class FriendMsgType {
  ADD_FRIEND = 1,
  SEND_FLOWER = 2,
  FIGHT_FRIEND = 3,
  ESCORT_FIGHT = 4,
  MULTIPLE_INVITE = 5,
  CASTELLANFIGHT = 6,
};

// What getFriendIcon shows: a player's avatar with the level, and the camp when asked for.
struct FriendIconParams {
  engine::json::Value templateId = 1;
  engine::json::Value level = 1;
  engine::json::Value campId;  // shown only with notShowCamp false
};
struct FriendIconOptions {
  bool notShowCamp = true;
};

class FriendPublic {
 public:
  using Value = engine::json::Value;
  using Target = std::shared_ptr<engine::Node>;

  static constexpr const char* kFriendListEndpoint = "friendList?";
  static constexpr const char* kPlayerInfoEndpoint = "lookPlayerInfo?";
  static constexpr float kIconSize = 96;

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

  // Fetches the friend list (the reply's `friends`, FriendRecords) into the store, then calls
  // `function`; a refusal or a failed request is toasted and calls nothing.
  static void httpGetFriendData(Target node, std::function<void()> function);
  // Fetches another player's details ({charId}); the reply carries the fields of a FriendRecord
  // beside `result`, and `function` gets it on result 0.
  static void httpLookFriendInfo(Target node, const Value& userId,
                                 std::function<void(const HttpResponse&)> function);
  // Opens the player's detail pop-up on `node`: a friend from the friend list, anyone else
  // once their details are fetched.
  void showFirendInfo(const Value& userId, const Target& node, std::optional<int> zOrder = {});

  // A player's avatar node (kIconSize square) with "Lv.<level>".
  static std::shared_ptr<engine::Node> getFriendIcon(const FriendIconParams& params,
                                                     FriendIconOptions options = {});
  // The display text of a server time: "MM-DD HH:MM", from a "YYYY-MM-DD HH:MM:SS" text or from
  // seconds (or milliseconds) since 1970 read in the server's time zone (UTC+8); any other text
  // unchanged.
  static std::string getTimeStr(const Value& serverTime);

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

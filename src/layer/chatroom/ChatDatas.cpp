/*
 * Turns raw server chat lines into the messages the chat panel draws and keeps them per channel,
 * newest first. Live lines and fetched history both go through insertMsg, which converts them with
 * toChatMessage and files them with store; a live line is then announced through events as well.
 * getMsgsByType hands out a copied list. reset empties the channels and moves session_ on, so that
 * a history answer requested before it no longer matches and is dropped.
 */
#include "src/layer/chatroom/ChatDatas.h"

#include <cstdio>

#include "engine/platform/Json.h"
#include "engine/platform/Singleton.h"
#include "src/EventName.h"
#include "src/init/CustomEvent.h"
#include "src/network/http/VXHttp.h"
#include "src/vx/EventBus.h"

namespace json = engine::json;
using Value = engine::json::Value;

ChatDatas& ChatDatas::getInstance() {
  return engine::Singleton<ChatDatas>::get([] { return new ChatDatas(); });
}

void ChatDatas::resetInstance() {
  engine::Singleton<ChatDatas>::reset();
}

ChatDatas::ChatDatas() {
  historyFetch_ = [](std::function<void(const Value& lines)> deliver) {
    VXHttp::requestAsyncInGameWithParams(
        {.modules = kChatRecordEndpoint,
         .successCallback =
             [deliver](const HttpResponse& reply) {
               if (!isResultOk(reply)) {
                 std::printf("chat: the history was refused\n");
                 return;
               }
               deliver(json::member(reply, "chats"));
             },
         .failedCallback = [] { std::printf("chat: the history could not be fetched\n"); },
         .loadingType = HTTP_LOADING_TYPE::NONE});
  };
}

Value ChatDatas::toChatMessage(const Value& line) {
  // {key in the message, key in the line, text or number}, in the message's order.
  struct Copy {
    const char* to;
    const char* from;
    bool text;
  };
  static constexpr Copy kCopies[] = {
      {"chatType", "chatType", false},
      {"message", "chatMsg", true},
      {"name", "senderName", true},
      {"level", "senderLevel", false},
      {"iconID", "iconID", false},
      {"senderID", "senderID", false},
      {"badge", nullptr, false},
      {"msgTime", "msgTime", true},
      {"multiConfigID", "multiConfigID", false},
      {"multiTeamID", "multiTeamID", false},
      {"multiBlackPos", "multiBlackPos", false},
      {"reciverID", "reciverID", false},
      {"reciverName", "reciverName", true},
      {"guildName", "senderBPName", true},
      {"arenaID", "senderArenaID", false},
      {"vip", "senderVIP", false},
  };
  Value m = Value::object();
  for (const auto& c : kCopies) {
    if (!c.from) {
      // Position 1 the camp, position 2 above 0 while the sender holds a leader rank.
      m[c.to] =
          Value::array({json::getInt(line, "senderCampID"), json::getInt(line, "leaderRange")});
    } else if (c.text) {
      m[c.to] = json::getString(line, c.from);
    } else {
      m[c.to] = json::getInt(line, c.from);
    }
  }
  // Copied only when the line carries it, because the panel takes the mere presence of this key as
  // the sign of a battle report.
  if (json::has(line, "reportLogID")) m["reportLogID"] = line["reportLogID"];
  return m;
}

// Puts the message in front. When that makes 101 lines, the one at the back, the oldest, is
// dropped, so a channel stays at 100.
void ChatDatas::store(int channel, const Value& message) {
  auto& lines = channels_[channel];
  lines.insert(lines.begin(), message);
  if (lines.size() > kMaxLines) lines.pop_back();
}

void ChatDatas::insertMsg(int chatType, bool fromHistory, const Value& line) {
  Value message = toChatMessage(line);
  // The caller's channel replaces the one in the line. The general channel's copy keeps this value
  // too, so the panel can still tell a world line (16) from a fight report (36) there.
  message["chatType"] = chatType;
  store(chatType, message);
  if (chatType == __chatType::TYPE_WORLD_CHAT || chatType == __chatType::TYPE_FIGHTREPORT) {
    store(__chatType::TYPE_ANNOUNCEMENT, message);
  }
  if (fromHistory) return;

  vx::dispatchEvent(EVENT_NAME_REFRESH_CHATLIST, message);
  // Both flags are set before the red-dot events go out, so a listener that reads them finds them
  // already true.
  hasNewMsg[chatType] = true;
  hasNewMsgs = true;
  vx::dispatchEvent(CUSTOM_EVENT::SHOW_CHATROOM_CHANNEL_REDDOT, Value(chatType));
  vx::dispatchEvent(
      EVENT_NAME_CHANGE_CHAT_REDDOT,
      Value{{"visible", true}, {"multiTeamID", json::getInt(line, "multiTeamID") > 0}});
}

void ChatDatas::getChatRecord() {
  if (!historyFetch_) return;
  std::uint64_t session = session_;
  historyFetch_([session](const Value& lines) {
    // The store is looked up again rather than captured, since the answer may come after this
    // instance was replaced. Lines arrive oldest first, so filing them one by one at the front
    // leaves the newest first.
    auto& store = ChatDatas::getInstance();
    if (store.session_ != session || !lines.is_array()) return;
    for (const auto& line : lines) {
      if (!line.is_object()) continue;
      int type = json::getInteger<int>(line, "chatType");
      if (type == __chatType::TYPE_PRIVATE_CHAT) continue;  // private lines live with the friends
      store.insertMsg(type, true, line);
    }
  });
}

Value ChatDatas::getMsgsByType(int channel) const {
  Value out = Value::array();
  auto it = channels_.find(channel);
  if (it == channels_.end()) return out;
  for (const auto& m : it->second) out.push_back(m);
  return out;
}

void ChatDatas::reset() {
  channels_.clear();
  hasNewMsg.clear();
  hasNewMsgs = false;
  ++session_;
}

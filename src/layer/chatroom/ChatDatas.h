// ChatDatas: the chat store. Keeps the recent lines of each channel (newest first) as the chat
// panel reads them, with the unread flags, and raises the events that light the chat red dots.
// The socket fills it; it is emptied when the socket session ends.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/platform/JsonFwd.h"

class ChatDatas {
 public:
  using Value = engine::json::Value;

  struct __chatType {
    static constexpr int TYPE_PRIVATE_CHAT = 1;
    static constexpr int TYPE_GUILD_CHAT = 8;
    static constexpr int TYPE_WORLD_CHAT = 16;
    static constexpr int TYPE_ANNOUNCEMENT = 20;
    static constexpr int TYPE_CAMP_CHAT = 32;
    static constexpr int TYPE_FIGHTREPORT = 36;
  };

  // Lines kept per channel (the panel shows at most 50).
  static constexpr std::size_t kMaxLines = 100;

  // The history request: its reply carries `chats`, the channels' recent ChatLineRecords,
  // oldest first.
  static constexpr const char* kChatRecordEndpoint = "chatRecord?";

  // Fetches the recent history and hands the chat lines (ChatLineRecord, oldest first) to
  // `deliver`. By default the history request, without a loading ring; a refusal or a failed
  // request leaves the channels as they are.
  using HistoryFetch = std::function<void(std::function<void(const Value& lines)> deliver)>;

  static ChatDatas& getInstance();
  static void resetInstance();

  // Stores one chat line as a ChatMessage. A line pushed now (fromHistory false) is announced:
  // the live-list event, the unread flags and the red-dot events.
  void insertMsg(int chatType, bool fromHistory, const Value& line);
  // Asks for the channels' recent history (after each accepted socket login).
  void getChatRecord();
  void setHistoryFetch(HistoryFetch fetch) { historyFetch_ = std::move(fetch); }

  // The channel's lines, newest first; an empty list for a channel without lines. The general
  // channel also lists world lines and fight reports.
  Value getMsgsByType(int channel) const;

  // Unread flags per channel and overall; the chat panel reads and clears them.
  std::map<int, bool> hasNewMsg;
  bool hasNewMsgs = false;

  // Empties every channel and flag.
  void reset();

  // The ChatMessage the panel shows for a ChatLineRecord.
  static Value toChatMessage(const Value& line);

 private:
  ChatDatas();
  void store(int channel, const Value& message);

  std::map<int, std::vector<Value>> channels_;  // newest first
  HistoryFetch historyFetch_;
  std::uint64_t session_ = 0;  // history answers of an ended session are dropped
};

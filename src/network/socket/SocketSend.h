// SocketSend: the writer of the client's socket messages. A sender appends the body's fields in
// order and calls send with the message type; the writer frames the body, hands the frame to the
// sending gate of MsgCenter and starts an empty body. It also keeps the socket error handlers.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "engine/platform/JsonFwd.h"
#include "src/utils/ByteArray.h"

class SocketSend {
 public:
  using ErrorFunc = std::function<void(const engine::json::Value& error)>;

  // The largest body a 2-byte total length can carry behind the 4-byte header.
  static constexpr std::size_t kMaxBody = 65535 - 4;

  // The single writer, made on first use and anew after clearInstance.
  static SocketSend* getInstance();
  // Empties the slot: the next getInstance builds a writer with an empty body and no handlers.
  static void clearInstance();

  void writeChar(int v);
  void writeInt(std::int64_t v);
  void writeString(std::string_view text);

  // Closes the frame under construction (total length, type, body) and hands it to the gate.
  // A body longer than kMaxBody is refused (false) instead of wrapping the length. The body is
  // empty again afterwards either way.
  bool send(int msgType);

  // The frame of a type and body, or nothing when the body is too long.
  static bool buildFrame(int msgType, const ByteArray::Bytes& body, ByteArray& frame);

  void addErrorFunc(int errorId, ErrorFunc func);
  // Forgets the handler of the id (its screen is gone).
  void removeErrorFunc(int errorId);
  // Calls the handler registered for the id with the record {errorID, msg}; none: nothing.
  void erroHandle(int errorId, const engine::json::Value& error);

  // The bodies of the messages whose content is fixed, one call each.
  bool sendChat(int channel, std::string_view text);
  bool sendArenaChoose(const std::vector<std::int64_t>& heroIds);
  bool sendExitMultiTeam();
  bool sendJoinMultiTeam(std::int64_t configId, std::int64_t teamId);
  bool sendExchangeRoleMulti(std::int64_t heroId);
  bool sendKickOutSomeone(std::int64_t roleId);
  bool sendMultiSpeekOut(int phraseIndex);
  bool sendInviteFromWorld();
  bool sendPrepare(bool ready);
  bool sendDoFight();

 private:
  SocketSend() = default;

  ByteArray body_;
  std::map<int, ErrorFunc> errorFuncs_;
};

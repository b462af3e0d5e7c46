/*
 * Collects the fields of one outgoing message in a shared body, puts the length and type in front
 * and passes the frame to MsgCenter. Each helper that sends a message appends its fields in wire
 * order and ends with send, which takes the body, so the fields of two messages must not be mixed.
 * Error handlers live in a separate map that sending does not touch.
 */
#include "src/network/socket/SocketSend.h"

#include <cstdio>
#include <memory>

#include "src/network/socket/MsgCenter.h"
#include "src/network/socket/MsgType.h"

namespace {
std::unique_ptr<SocketSend>& slot() {
  static std::unique_ptr<SocketSend> instance;
  return instance;
}
}  // namespace

SocketSend* SocketSend::getInstance() {
  auto& s = slot();
  if (!s) s.reset(new SocketSend());
  return s.get();
}

void SocketSend::clearInstance() {
  slot().reset();
}

void SocketSend::writeChar(int v) {
  body_.writeChar(v);
}
void SocketSend::writeInt(std::int64_t v) {
  body_.writeInt(v);
}
void SocketSend::writeString(std::string_view text) {
  body_.writeString(text);
}

bool SocketSend::buildFrame(int msgType, const ByteArray::Bytes& body, ByteArray& frame) {
  // The check comes before the first write, so a refused body leaves the frame untouched.
  if (body.size() > kMaxBody) return false;
  // The length counts the header as well: behind four header bytes an empty body gives 4, and a
  // body of 65531 bytes gives 65535, the most two bytes can hold.
  frame.writeShort(static_cast<int>(body.size() + MsgCenter::HEADERLENGTH));
  frame.writeShort(msgType);
  frame.writeStringBytes(std::string_view(reinterpret_cast<const char*>(body.data()), body.size()));
  return true;
}

bool SocketSend::send(int msgType) {
  // The body is taken out before framing, so a refused message is dropped as well and its fields
  // cannot end up in the next one.
  ByteArray body = std::move(body_);
  body_ = ByteArray(ByteArray::ENDIAN_BIG);
  ByteArray frame(ByteArray::ENDIAN_BIG);
  if (!buildFrame(msgType, body.getPack(), frame)) {
    std::printf("socket: message %d refused, its body of %zu bytes is too long\n", msgType,
                body.getLen());
    return false;
  }
  MsgCenter::getInstance().msgSend(frame);
  return true;
}

void SocketSend::addErrorFunc(int errorId, ErrorFunc func) {
  // An empty function is ignored and leaves a present handler in place; a second one for the same
  // id replaces the first.
  if (func) errorFuncs_[errorId] = std::move(func);
}

void SocketSend::removeErrorFunc(int errorId) { errorFuncs_.erase(errorId); }

void SocketSend::erroHandle(int errorId, const engine::json::Value& error) {
  auto it = errorFuncs_.find(errorId);
  if (it == errorFuncs_.end()) return;
  ErrorFunc func = it->second;  // the handler may register another one meanwhile
  func(error);
}

bool SocketSend::sendChat(int channel, std::string_view text) {
  writeInt(channel);
  writeInt(0);
  writeString(text);
  return send(MsgType::CLIENT_REQUEST_CHAT);
}

bool SocketSend::sendArenaChoose(const std::vector<std::int64_t>& heroIds) {
  // The count goes first: three heroes give the char 3 and then three ints.
  writeChar(static_cast<int>(heroIds.size()));
  for (auto id : heroIds) writeInt(id);
  return send(MsgType::CLIENT_REQUEST_ARENACHOOSE);
}

bool SocketSend::sendExitMultiTeam() {
  return send(MsgType::CLIENT_REQUEST_EXITMULTITEAM);
}

bool SocketSend::sendJoinMultiTeam(std::int64_t configId, std::int64_t teamId) {
  writeInt(configId);
  writeInt(teamId);
  return send(MsgType::CLIENT_REQUEST_JOINMULTITEAM);
}

bool SocketSend::sendExchangeRoleMulti(std::int64_t heroId) {
  writeInt(heroId);
  return send(MsgType::CLIENT_REQUEST_EXCHANGEROLEMULTI);
}

bool SocketSend::sendKickOutSomeone(std::int64_t roleId) {
  writeInt(roleId);
  return send(MsgType::CLIENT_REQUEST_KICKOUTSOMEONE);
}

bool SocketSend::sendMultiSpeekOut(int phraseIndex) {
  writeChar(phraseIndex);
  return send(MsgType::CLIENT_REQUEST_MULTISPEEKOUT);
}

bool SocketSend::sendInviteFromWorld() {
  return send(MsgType::CLIENT_REQUEST_INVITEFROMWORLD);
}

bool SocketSend::sendPrepare(bool ready) {
  writeChar(ready ? 1 : 0);
  return send(MsgType::CLIENT_REQUEST_PREPARE);
}

bool SocketSend::sendDoFight() {
  return send(MsgType::CLIENT_REQUEST_DOFIGHT);
}

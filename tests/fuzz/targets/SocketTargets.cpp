// The socket: a received byte stream cut into frames by the engine's cutter and each frame handed
// to the receiver as the session does; and one body for any message id.
#include <vector>

#include "engine/core/Director.h"
#include "engine/net/TcpSocket.h"
#include "src/network/socket/MsgReceiver.h"
#include "src/utils/ByteArray.h"
#include "tests/fuzz/targets/FuzzTargets.h"

namespace vxfuzz {

namespace {

void deliver(const engine::TcpSocket::Bytes& frame) {
  if (frame.size() < engine::TcpSocket::kHeaderLength) return;
  int type = (frame[2] << 8) | frame[3];
  ByteArray msg(frame, engine::TcpSocket::kHeaderLength);
  MsgReceiver::onMsgRecive(type, msg);
}

}  // namespace

void socketStream(std::string_view input) {
  engine::TcpSocket::Bytes inbound(input.begin(), input.end());
  engine::TcpSocket::cutFrames(inbound, [](const engine::TcpSocket::Bytes& frame) {
    deliver(frame);
    return true;
  });
  engine::Director::getInstance()->step(1.0 / 60);
}

void socketMessage(std::string_view input) {
  // The first byte picks one of the ids the receiver knows, the rest is its body.
  static const std::vector<int> known = [] {
    std::vector<int> ids;
    for (int id = 0; id <= 0xFFFF; ++id) {
      if (MsgReceiver::isKnown(id)) ids.push_back(id);
    }
    return ids;
  }();
  if (known.empty()) return;
  int id = known[choose(input, known.size())];
  ByteArray msg(ByteArray::Bytes(input.begin(), input.end()), 0);
  MsgReceiver::onMsgRecive(id, msg);
  engine::Director::getInstance()->step(1.0 / 60);
}

}  // namespace vxfuzz

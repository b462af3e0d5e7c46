// Socket test helpers: a fluent writer of message bodies in the protocol's field kinds, frames
// around them, and ways to hand frames to the loopback server split into pieces or merged.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "src/utils/ByteArray.h"
#include "tests/support/LoopbackSocketServer.h"

namespace vxtest {

using Bytes = std::vector<std::uint8_t>;

// Builds a body field by field, big-endian; strings as a 2-byte byte count and the bytes.
class BodyWriter {
 public:
  BodyWriter& c(int v) {
    return put([&] { b_.writeChar(v); });
  }
  BodyWriter& s(int v) {
    return put([&] { b_.writeShort(v); });
  }
  BodyWriter& i(std::int64_t v) {
    return put([&] { b_.writeInt(v); });
  }
  BodyWriter& d(double v) {
    return put([&] { b_.writeDouble(v); });
  }
  BodyWriter& str(std::string_view text) {
    return put([&] { b_.writeString(text); });
  }
  BodyWriter& raw(const Bytes& bytes) {
    return put([&] {
      b_.writeStringBytes(
          std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    });
  }
  const Bytes& bytes() const { return b_.getPack(); }
  operator const Bytes&() const { return b_.getPack(); }

 private:
  template <class F>
  BodyWriter& put(F f) {
    f();
    return *this;
  }
  ByteArray b_;
};

inline BodyWriter body() {
  return BodyWriter();
}

// Several frames written back to back, as one read would deliver them.
Bytes merged(const std::vector<Bytes>& frames);

// Sends `bytes` to the server's client in pieces of `piece` bytes, calling `between` after each
// piece (to let the client read it).
template <class Between>
void sendInPieces(LoopbackSocketServer& server, const Bytes& bytes, std::size_t piece,
                  Between between) {
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    std::size_t n = std::min(piece, bytes.size() - at);
    server.sendRaw(Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                         bytes.begin() + static_cast<std::ptrdiff_t>(at + n)));
    between();
  }
}

}  // namespace vxtest

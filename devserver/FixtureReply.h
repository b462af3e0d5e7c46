// One scripted reply of the loopback game server's fixtures: the path it answers
// ("/game/useItem") and its body. Each screen keeps its fixture replies in a list of these
// (devserver/<Feature>Replies.h); the screen's tests answer with them and so does the
// developer loopback server that `make run` plays against.
#pragma once

#include "devserver/Namespace.h"

#include <array>
#include <cstddef>

namespace devserver::fixture {

// A balance or a stack count in a reply is the returning player's at login changed by what the
// request does (a claim of 1500 diamonds sends 28888 + 1500), so that the developer loopback
// server can apply the same change to what its player holds now.
// `when` ("sum=10") keeps the reply to the requests carrying that parameter; such replies are
// matched before the path's plain one.
struct Reply {
  const char* path;
  const char* body;
  const char* when = nullptr;
};

// A reply that takes the place of the path's reply once the player has sent a request to
// `after` (the player's state has moved on: a payment made, the last digit of a slot drawn).
struct LaterReply {
  const char* after;
  const char* path;
  const char* body;
};

// A reply body joined at compile time from text pieces (literals or constexpr char arrays), for
// replies that differ from each other in a few values; `.data()` is the body.
template <std::size_t... N>
consteval std::array<char, (N + ... + 0) - sizeof...(N) + 1> joined(const char (&... parts)[N]) {
  std::array<char, (N + ... + 0) - sizeof...(N) + 1> out{};
  std::size_t at = 0;
  auto put = [&out, &at](const char* part, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) out[at++] = part[i];
  };
  (put(parts, N - 1), ...);
  return out;
}

}  // namespace devserver::fixture

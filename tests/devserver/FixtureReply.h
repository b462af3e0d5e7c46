// One scripted reply of the loopback game server's fixtures: the path it answers
// ("/game/useItem") and its body. Each screen keeps its fixture replies in a list of these
// (tests/devserver/<Feature>Replies.h); the screen's tests answer with them and so does the
// developer loopback server that `make run` plays against.
#pragma once

namespace vxtest::fixture {

// `when` ("sum=10") keeps the reply to the requests carrying that parameter; such replies are
// matched before the path's plain one.
struct Reply {
  const char* path;
  const char* body;
  const char* when = nullptr;
};

}  // namespace vxtest::fixture

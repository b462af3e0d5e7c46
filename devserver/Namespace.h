// The developer game server's code lives in the namespace devserver, beside the tests' vxtest,
// whose loopback servers it answers on. The tests that play against it name its parts as they
// always have (returning::StandIn, gameloop::kLoginPath, hero::kStarUpPath): the tests'
// namespace sees the server's.
#pragma once

namespace devserver {}

namespace vxtest {
using namespace ::devserver;
}  // namespace vxtest

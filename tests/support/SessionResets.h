// The reset of the socket session and the stores it feeds, shared by the test harness's reset
// list and the fuzz targets.
#pragma once

namespace vxtest {

// Drops the session (its connection, listeners and probe) and the chat, friend, camp, team and
// user-data stores.
void resetSocketSession();

}  // namespace vxtest

// The client's process entry, shared by vxclient and the programs that run the same client
// unattended: reads the command line, sets the resource root, runs the start-up, starts the
// loading and login screens and shows their frames (a window, or headless with an optional
// screenshot) until --frames is reached, the window closes or SIGINT/SIGTERM or requestStop
// asks it to stop.
#pragma once

#include <functional>

namespace vxapp {

struct ClientHooks {
  // Once the first screens are started, before the first frame.
  std::function<void()> afterStart;
  // After the last frame, while the scenes still stand.
  std::function<void()> beforeExit;
  // Frames keep to 1/60 s of real time.
  bool paceToDisplay = true;
};

// The whole run; the process's exit status.
int runClient(int argc, char** argv, const ClientHooks& hooks = {});
// Ends the run before the next frame.
void requestStop();

}  // namespace vxapp

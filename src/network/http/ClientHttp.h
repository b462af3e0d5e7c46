// ClientHttp: the game-server client object most screens use. Sends in-game requests, and offers
// typed wrappers that build the request of one operation, report a refusal or a network failure
// to the player themselves and call the caller's success function only on result 0.
#pragma once

#include "src/network/http/HttpRequest.h"

class ClientHttp {
 public:
  // To GAME_API followed by `modules`, with `params`.
  static void requestAsyncInGameWithParams(HttpRequest request);
};

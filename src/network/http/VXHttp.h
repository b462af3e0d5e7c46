// VXHttp: a game-server client object. Sends in-game requests like ClientHttp, and requests to a
// whole address (the login, the login notice of the user centre).
#pragma once

#include "src/network/http/HttpRequest.h"

class VXHttp {
 public:
  // To GAME_API followed by `modules`, with `params`.
  static void requestAsyncInGameWithParams(HttpRequest request);
  // To the whole address `url`, with `params` added to its query.
  static void requestAsyncWithParams(HttpRequest request);
};

// MailData: the mail store. Fetches the player's mail list for the mail screen, with the loading
// ring over the page that asked and the server's refusal told to the player.
#pragma once

#include <functional>
#include <memory>

#include "src/network/http/HttpRequest.h"

class MailData {
 public:
  static constexpr const char* kMailListEndpoint = "mailList?";

  // Calls `function` with the reply when its result is 0; a refusal or a failed request is
  // toasted and calls nothing.
  static void httpGetMailList(std::shared_ptr<engine::Node> node,
                              std::function<void(const HttpResponse&)> function);
};

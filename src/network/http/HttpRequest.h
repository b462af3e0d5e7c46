// The request and reply records of the game-server clients (ClientHttp, VXHttp), their option
// enumerations and the game-server base GAME_API. A request names its endpoint and parameters,
// the callbacks that receive the outcome, and what to show and keep alive meanwhile.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/JsonValue.h"

namespace engine {
class Node;
}

// The game-server base: the server's address followed by "/game/". Empty until the login screen
// sets it; replaced when the player moves to another game server.
inline std::string GAME_API;

enum class HTTP_LOADING_TYPE { NONE, CIRCLE };
enum class HTTP_ENCRYPT_TYPE { NONE };
enum class HTTP_REQUEST_TYPE { GET };

// The decoded reply: always a JSON object with `result` (0 on success) and `msg`, plus the
// endpoint's own keys.
using HttpResponse = engine::json::Value;

struct HttpRequest {
  static constexpr double kDefaultConnectTimeout = 10;  // seconds
  static constexpr double kDefaultReadTimeout = 15;     // seconds

  std::string modules;  // endpoint name ending in "?", sent to GAME_API + modules
  std::string url;      // a whole address instead (VXHttp::requestAsyncWithParams only)
  // Parameter names to numbers or texts; null or an empty object means none. A list travels as
  // one JSON text that the caller encodes.
  engine::json::Value params;
  // Called once with the reply, whatever its result.
  std::function<void(const HttpResponse&)> successCallback;
  // Called once when no usable reply came (connection, time-out, after the retries).
  std::function<void()> failedCallback;
  HTTP_LOADING_TYPE loadingType = HTTP_LOADING_TYPE::NONE;
  // The page or pop-up the ring is shown over (the running scene when none).
  std::weak_ptr<engine::Node> loadingParent;
  // Kept alive until the callbacks have run.
  std::shared_ptr<engine::Node> targetNeedsToRetain;
  double timeoutForConnect = kDefaultConnectTimeout;
  double timeoutForRead = kDefaultReadTimeout;
  // Further attempts after a failed one before failedCallback.
  int reconnectTimes = 0;
  HTTP_ENCRYPT_TYPE encrypt = HTTP_ENCRYPT_TYPE::NONE;
  HTTP_REQUEST_TYPE method = HTTP_REQUEST_TYPE::GET;
  // Still sent when the session ends before it is answered (a last word to the server, such as
  // "exit?"); its callbacks are dropped like any other.
  bool sendAfterSessionEnd = false;
  // Still delivered when the page it was made for has closed meanwhile: a reply that carries
  // the player's new values (a claim) is applied whether or not its page is still there.
  bool deliverAfterPageClosed = false;
  // The most entries a list of the reply may have (0: no bound but the reply's size). A reply
  // with a longer list is refused before it is decoded, so none of it is built into records: the
  // success callback gets a refusal whose `msg` is LANGUAGE_TIPS_REPLY_TOO_LONG.
  std::size_t maxListEntries = 0;
};

// True when the reply's `result` is 0, as a number or a numeric text.
bool isResultOk(const HttpResponse& reply);
// What a refusal tells the player: its `msg`, or the network toast's text when it has none.
// Every refusal a screen toasts goes through here, so none is shown without a text.
std::string refusalText(const HttpResponse& reply);
// The same for a refusal's `msg` already decoded into a record.
std::string msgOrNetworkText(std::string_view msg);
// What a failed request tells the player, read inside its failure callback: the page's own
// `text`, except that the time-out text (LANGUAGE_KEY_ERROR_NETWORK) stands only for a failure
// where no answer came (the server unreachable, the time run out); for an answer that is no
// usable reply (a status outside 2xx, no JSON record, cut off, past the size cap) it is the
// network-failure text LANGUAGE_TIPS_WEBERROR, as on every other screen.
std::string failureText(std::string_view text);

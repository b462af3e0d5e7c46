// Asynchronous HTTP requests on libcurl's multi interface. Nothing blocks: `poll()`, called once
// per frame on the main thread, drives every transfer in flight and delivers finished replies to
// their callbacks there, each exactly once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequestSpec {
  std::string method = "GET";  // "GET" or "POST"
  std::string url;             // http:// or https:// (certificates are verified)
  std::string body;            // POST body
  std::vector<std::pair<std::string, std::string>> headers;
  long connectTimeoutMs = 10000;
  long timeoutMs = 30000;  // whole transfer, 0 = none
  // The largest reply body taken; a longer one aborts the transfer. 0: the client's setting.
  std::size_t maxReplyBytes = 0;
};

struct HttpReply {
  bool transportOk = false;  // the exchange completed (any status)
  long status = 0;           // HTTP status when transportOk
  std::string body;
  std::string error;  // transport failure description when !transportOk
  bool timedOut = false;
  // No answer came: the host could not be found or reached, or the time ran out.
  bool unanswered = false;
  bool tooLarge = false;  // aborted: the body passed the size cap
};

class HttpClient {
 public:
  using Callback = std::function<void(const HttpReply&)>;
  using RequestId = std::uint64_t;

  // The default cap on a reply body, far above any reply of the game; the setting
  // VX_HTTP_MAX_REPLY_BYTES (a whole number of bytes) replaces it.
  static constexpr std::size_t kDefaultMaxReplyBytes = 4 << 20;
  static constexpr const char* kMaxReplySetting = "VX_HTTP_MAX_REPLY_BYTES";

  static HttpClient& getInstance();
  // The client if one was made, without making one (the Director polls it each frame).
  static HttpClient* instanceIfAny();
  // Cancels everything in flight without calling back (fresh process state).
  static void reset();

  // The cap on reply bodies of requests that name none (reset() restores the setting).
  void setMaxReplyBytes(std::size_t bytes);
  std::size_t maxReplyBytes() const;

  // Starts a request; the callback runs from a later poll(). Returns 0 when the request could not
  // be started at all (its callback then runs from the next poll() with the error): a bad
  // scheme, or a header name or value holding a control character (a line break would let a
  // value add headers of its own).
  RequestId send(HttpRequestSpec spec, Callback callback);
  // Drops a request in flight; its callback never runs.
  void cancel(RequestId id);
  // Advances transfers and delivers finished replies. Never blocks.
  void poll();
  // Blocks up to `timeoutMs` for network activity (tools and tests; never from a frame).
  void waitForActivity(int timeoutMs);
  std::size_t inFlight() const;

  // True when the text may stand in a header: no control character (tab included) in it.
  static bool isHeaderSafe(std::string_view text);

  // Percent-encodes a text for a URL query (RFC 3986 unreserved characters stay).
  static std::string urlEncode(std::string_view text);

  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

 private:
  HttpClient();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine

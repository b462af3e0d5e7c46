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
};

struct HttpReply {
  bool transportOk = false;  // the exchange completed (any status)
  long status = 0;           // HTTP status when transportOk
  std::string body;
  std::string error;  // transport failure description when !transportOk
  bool timedOut = false;
};

class HttpClient {
 public:
  using Callback = std::function<void(const HttpReply&)>;
  using RequestId = std::uint64_t;

  static HttpClient& getInstance();
  // The client if one was made, without making one (the Director polls it each frame).
  static HttpClient* instanceIfAny();
  // Cancels everything in flight without calling back (fresh process state).
  static void reset();

  // Starts a request; the callback runs from a later poll(). Returns 0 when the request could not
  // be started at all (its callback then runs from the next poll() with the error).
  RequestId send(HttpRequestSpec spec, Callback callback);
  // Drops a request in flight; its callback never runs.
  void cancel(RequestId id);
  // Advances transfers and delivers finished replies. Never blocks.
  void poll();
  // Blocks up to `timeoutMs` for network activity (tools and tests; never from a frame).
  void waitForActivity(int timeoutMs);
  std::size_t inFlight() const;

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

// A game server on 127.0.0.1 for tests: answers paths with scripted replies, records every
// request it receives, and can delay a reply, drop the connection, send a non-JSON body or a
// huge or endless one.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vxtest {

struct RecordedRequest {
  std::string method;
  std::string path;   // without the query
  std::string query;  // raw query text as sent
  std::multimap<std::string, std::string> params;  // decoded query and form parameters
  std::string body;
  bool scripted = true;  // false when no reply was scripted for it (it got 404)
};

struct ScriptedReply {
  int status = 200;
  std::string body = "{\"result\":0}";
  std::string contentType = "application/json";
  int delayMs = 0;          // server waits before answering
  bool dropConnection = false;  // the connection closes without a reply
  // The body repeated until this many bytes went out (with their length declared or, when
  // `chunked`, without it); 0 sends the body once.
  std::size_t repeatTo = 0;
  bool chunked = false;
  // The body repeated in chunks for as long as the client reads (or the server stops).
  bool endless = false;
  // A test's own answer in place of the server's: a rewrite (the developer server's rules) leaves
  // it as scripted, and the server's player is not moved by the request.
  bool asIs = false;
};

class LoopbackHttpServer {
 public:
  LoopbackHttpServer();
  ~LoopbackHttpServer();

  int port() const { return port_; }
  // "http://127.0.0.1:<port>"
  std::string baseUrl() const;

  // The reply for a path (exact match, e.g. "/game/newLogin"); later calls replace it. A path with
  // a queue of replies answers them in turn, then repeats the last one.
  void answer(const std::string& path, ScriptedReply reply);
  void answerInTurn(const std::string& path, std::vector<ScriptedReply> replies);
  // The reply for the requests to `path` that carry the parameter `when` ("sum=10"), matched
  // before the path's plain reply, in the order given; a later call for the same pair replaces it.
  void answerWhen(const std::string& path, const std::string& when, ScriptedReply reply);
  // Unscripted paths get 404.

  // Called with each request and the scripted reply it gets, before the reply goes out; may
  // change the reply. It runs on the server's thread.
  using ReplyRewrite = std::function<void(const RecordedRequest&, ScriptedReply&)>;
  void rewriteReplies(ReplyRewrite rewrite);

  std::vector<RecordedRequest> requests() const;
  std::size_t requestCount(const std::string& path) const;
  // Parameter `name` of the last request to `path` (other requests may arrive after it);
  // "<none>" without such a request or when that request does not carry the parameter.
  std::string lastParam(const std::string& path, const std::string& name) const;
  void clearRequests();
  // The requests answered with 404 because nothing was scripted for their path.
  std::vector<RecordedRequest> unanswered() const;

  // Stops listening; later requests fail to connect.
  void stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int port_ = 0;
};

}  // namespace vxtest

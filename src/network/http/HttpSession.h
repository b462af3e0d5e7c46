// The engine of the game-server clients: sends each HttpRequest through the engine's HTTP
// facility, shows and hides its loading ring, keeps its target alive, retries, decodes the reply
// and calls back exactly once on the main thread. Replies of an ended session, and replies to a
// page that was closed meanwhile (unless the request asks otherwise), are dropped without a
// callback. A page that a pushed module
// covers is still open and still gets its reply.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Scheduler.h"
#include "engine/net/HttpClient.h"
#include "src/network/http/HttpRequest.h"

class HttpSession {
 public:
  using RingFactory = std::function<std::shared_ptr<engine::Node>()>;

  // z-order of the loading ring above its parent's own children.
  static constexpr int kRingZOrder = 10000;
  static constexpr const char* kRingName = "httpLoadingRing";

  static HttpSession& getInstance();
  // Fresh state: nothing in flight, no credential, the default ring.
  static void reset();

  // Sends to GAME_API followed by `modules`, which must be a known endpoint name.
  void sendInGame(HttpRequest request);
  // Sends to the whole address `url`.
  void sendToUrl(HttpRequest request);

  // Ends the session (a return to the login screen): every request in flight is dropped, its
  // ring removed and its target released; no callback runs. The session credential is cleared.
  void endSession();
  // Drops every reply still awaited (the socket session ended), keeping the credential for the
  // requests that follow. Both start a new epoch.
  void dropReplies();
  // Counts the ends of sessions: work that waits across frames (a repeat of a request) notes it
  // and gives up when it has changed.
  std::uint64_t epoch() const { return _epoch; }

  // Tells whether a node that is off the running scene is still open (a screen below a pushed
  // module); the screen stack sets it.
  using OpenQuery = std::function<bool(const engine::Node* root)>;
  void setOpenQuery(OpenQuery query);

  // Makes the loading ring's node; the default is a LoadingCircleLayer.
  void setRingFactory(RingFactory factory);
  // The session uuid of the current login, sent with every in-game request (never printed).
  void setSessionUuid(std::string uuid);

  std::size_t inFlight() const { return _pending.size(); }
  // Inside a failure callback: true when no answer came (the server could not be reached or
  // the time ran out), false when an answer came that is no usable reply (a status outside 2xx,
  // no JSON record, cut off, past the size cap) or the request was refused before sending.
  bool failureUnanswered() const { return _failureUnanswered; }

  HttpSession(const HttpSession&) = delete;
  HttpSession& operator=(const HttpSession&) = delete;

 private:
  HttpSession() = default;

  struct Pending {
    HttpRequest request;
    std::string address;  // the whole URL (may carry a token: never printed)
    std::string name;     // what developer lines call it: the endpoint or the URL's path
    bool inGame = false;
    int attemptsLeft = 0;
    engine::HttpClient::RequestId transfer = 0;
    engine::ScheduleHandle deferred;  // the delivery of a request refused before sending
    std::weak_ptr<engine::Node> ring;
    std::weak_ptr<engine::Node> page;
    bool pageWasShown = false;
  };

  void start(std::string address, std::string name, bool inGame, HttpRequest request);
  // Refuses a request before sending: its failure arrives in a later frame, like any other.
  void refuse(std::string name, HttpRequest request, const char* why);
  void startTransfer(std::uint64_t id, Pending& pending);
  void onReply(std::uint64_t id, const engine::HttpReply& reply);
  void finish(std::uint64_t id, const HttpResponse* response, const char* why,
              bool unanswered = false);

  std::map<std::uint64_t, Pending> _pending;
  std::uint64_t _nextId = 1;
  RingFactory _ringFactory;
  std::string _sessionUuid;
  std::uint64_t _epoch = 0;
  OpenQuery _openQuery;
  bool _failureUnanswered = false;
};

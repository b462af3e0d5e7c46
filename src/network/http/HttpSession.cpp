/*
 * Carries a request from its address to at most one callback, through a map of pending entries
 * keyed by a growing id. sendInGame and sendToUrl check the request and build the address, start
 * fills the entry and shows the ring, and startTransfer hands it to the HTTP client. onReply then
 * retries or decodes, and finish removes the entry and calls back. The client's and scheduler's
 * callbacks hold just the id, so they do nothing once dropReplies has emptied the map.
 */
#include "src/network/http/HttpSession.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/Json.h"
#include "src/language/LanguageZh.h"
#include "src/layer/pub/LoadingCircleLayer.h"
#include "src/network/http/HttpEndpoints.h"

namespace {

std::unique_ptr<HttpSession>& instanceSlot() {
  static std::unique_ptr<HttpSession> slot;
  return slot;
}

// "name=value&..." with names and values percent-encoded; nothing when a value is no number
// or text.
std::optional<std::string> queryOf(const engine::json::Value& params) {
  std::string query;
  if (params.is_null()) return query;
  if (!params.is_object()) return std::nullopt;
  for (const auto& [name, value] : params.items()) {
    // One unsuitable value, such as a list or a boolean, refuses the whole request. {"id": 5,
    // "type": 2} becomes "id=5&type=2".
    if (!value.is_number() && !value.is_string()) return std::nullopt;
    if (!query.empty()) query += '&';
    query += engine::HttpClient::urlEncode(name);
    query += '=';
    query += engine::HttpClient::urlEncode(engine::json::toText(value));
  }
  return query;
}

// The address without its query, for developer lines: a query may hold a token.
std::string withoutQuery(const std::string& url) {
  return url.substr(0, url.find('?'));
}

// A node is open while its topmost ancestor is a scene, the notification node, or a root that
// the open query keeps (a module the screen stack took off the scene for a while).
bool isOpen(const engine::Node* node, const HttpSession::OpenQuery& stillOpen) {
  // A null node counts as closed, which is how finish sees a page destroyed meanwhile.
  if (!node) return false;
  while (node->getParent()) node = node->getParent();
  if (dynamic_cast<const engine::Scene*>(node)) return true;
  auto* director = engine::Director::instanceIfAny();
  if (director && director->getNotificationNode() == node) return true;
  return stillOpen && stillOpen(node);
}

}  // namespace

HttpSession& HttpSession::getInstance() {
  auto& slot = instanceSlot();
  if (!slot) slot.reset(new HttpSession());
  return *slot;
}

// The object itself stays, so _nextId keeps counting and a late callback from before the reset
// can't match a newer entry. The open query stays too.
void HttpSession::reset() {
  auto& slot = instanceSlot();
  if (!slot) return;
  slot->endSession();
  slot->_ringFactory = nullptr;
}

void HttpSession::sendInGame(HttpRequest request) {
  // A copy, because the request is moved away in the same calls that take the name.
  std::string name = request.modules;
  if (!HttpEndpoints::isKnown(name)) return refuse(name, std::move(request), "unknown endpoint");
  if (GAME_API.empty()) return refuse(name, std::move(request), "no game server chosen yet");
  auto query = queryOf(request.params);
  if (!query) return refuse(name, std::move(request), "parameters must be numbers or texts");
  std::string address = GAME_API + name + *query;
  start(std::move(address), std::move(name), true, std::move(request));
}

void HttpSession::sendToUrl(HttpRequest request) {
  std::string name = withoutQuery(request.url);
  if (request.url.rfind("http://", 0) != 0 && request.url.rfind("https://", 0) != 0) {
    return refuse(name, std::move(request), "not an http or https address");
  }
  auto query = queryOf(request.params);
  if (!query) return refuse(name, std::move(request), "parameters must be numbers or texts");
  std::string address = request.url;
  // With the query "x=1", "a/b" becomes "a/b?x=1", "a/b?t=2" becomes "a/b?t=2&x=1", and "a/b?"
  // gets no separator. The scheme check above ensures that back() has a character to read.
  if (!query->empty()) {
    char last = address.back();
    if (address.find('?') == std::string::npos) {
      address += '?';
    } else if (last != '?' && last != '&') {
      address += '&';
    }
    address += *query;
  }
  start(std::move(address), std::move(name), false, std::move(request));
}

void HttpSession::start(std::string address, std::string name, bool inGame, HttpRequest request) {
  std::uint64_t id = _nextId++;
  // A map reference stays valid while other entries are added.
  Pending& pending = _pending[id];
  pending.address = std::move(address);
  pending.name = std::move(name);
  pending.inGame = inGame;
  // Counts the repeats after the first try: 2 allows three transfers, and a negative number allows
  // one.
  pending.attemptsLeft = request.reconnectTimes > 0 ? request.reconnectTimes : 0;

  // The page the request is made for: its ring's parent, or else the node it retains.
  std::shared_ptr<engine::Node> page = request.loadingParent.lock();
  if (!page) page = request.targetNeedsToRetain;
  pending.page = page;
  // Only a page that was open at the start can later count as closed, so a request made without a
  // page, or before its page is shown, still gets its callback.
  pending.pageWasShown = isOpen(page.get(), _openQuery);

  if (request.loadingType == HTTP_LOADING_TYPE::CIRCLE) {
    std::shared_ptr<engine::Node> parent = request.loadingParent.lock();
    engine::Node* host = parent.get();
    if (!host) {
      auto* director = engine::Director::instanceIfAny();
      host = director ? director->getRunningScene() : nullptr;
    }
    if (host) {
      std::shared_ptr<engine::Node> ring =
          _ringFactory ? _ringFactory() : LoadingCircleLayer::create();
      if (ring) {
        ring->setName(kRingName);
        auto size = host->getContentSize();
        ring->setPosition(size.width / 2, size.height / 2);
        host->addChild(ring, kRingZOrder);
        pending.ring = ring;
      }
    }
  }
  // Moved last, since the ring code above still reads the request.
  pending.request = std::move(request);
  startTransfer(id, pending);
}

void HttpSession::refuse(std::string name, HttpRequest request, const char* why) {
  std::printf("http: %s refused: %s\n", name.c_str(), why);
  std::uint64_t id = _nextId++;
  Pending& pending = _pending[id];
  pending.name = std::move(name);
  pending.request = std::move(request);
  auto* director = engine::Director::getInstance();
  // Waiting for the scheduler lets the sending call return before failedCallback runs. The entry
  // records no page, so finish skips the closed-page test, and the stored handle lets dropReplies
  // stop the delivery.
  pending.deferred = director->getScheduler().scheduleGlobal(
      [id](float) { HttpSession::getInstance().finish(id, nullptr, nullptr); },
      {.interval = 0, .times = 1, .delay = 0});
}

void HttpSession::startTransfer(std::uint64_t id, Pending& pending) {
  const HttpRequest& request = pending.request;
  engine::HttpRequestSpec spec;
  spec.method = "GET";
  spec.url = pending.address;
  // Requests to whole addresses never carry the uuid, which keeps the credential with the game
  // server.
  if (pending.inGame && !_sessionUuid.empty()) spec.headers.emplace_back("uuid", _sessionUuid);
  double connect = request.timeoutForConnect > 0 ? request.timeoutForConnect
                                                 : HttpRequest::kDefaultConnectTimeout;
  double read =
      request.timeoutForRead > 0 ? request.timeoutForRead : HttpRequest::kDefaultReadTimeout;
  spec.connectTimeoutMs = static_cast<long>(connect * 1000);
  // The second limit includes the connection time: the defaults of 10 and 15 seconds give 10000
  // and 25000 ms.
  spec.timeoutMs = static_cast<long>((connect + read) * 1000);
  pending.transfer = engine::HttpClient::getInstance().send(
      std::move(spec),
      [id](const engine::HttpReply& reply) { HttpSession::getInstance().onReply(id, reply); });
}

void HttpSession::onReply(std::uint64_t id, const engine::HttpReply& reply) {
  auto it = _pending.find(id);
  // This happens when dropReplies let a sendAfterSessionEnd transfer run on after discarding its
  // entry.
  if (it == _pending.end()) return;
  Pending& pending = it->second;
  if (!reply.transportOk) {
    // A reply too large is no passing failure of the network: asking again gets the same.
    if (pending.attemptsLeft > 0 && !reply.tooLarge) {
      --pending.attemptsLeft;
      std::printf("http: %s failed (%s), trying again\n", pending.name.c_str(),
                  reply.error.c_str());
      // The same entry is reused, so the ring stays up across attempts, and each attempt gets the
      // full time limits.
      startTransfer(id, pending);
      return;
    }
    return finish(id, nullptr, reply.timedOut ? "timed out" : reply.error.c_str(),
                  reply.unanswered);
  }
  // Whatever record it carries, a status outside 2xx is the server failing the request.
  if (reply.status < 200 || reply.status > 299) {
    std::printf("http: %s answered status %ld\n", pending.name.c_str(), reply.status);
    // A bad status isn't retried, even with attempts left. unanswered stays false, so failureText
    // reports the web error rather than a time-out.
    return finish(id, nullptr, nullptr);
  }
  if (const std::size_t bound = pending.request.maxListEntries; bound > 0) {
    // Measured on the raw text before parsing; with a bound of 100, a list of 100 passes and one
    // of 101 is refused.
    if (const std::size_t longest = engine::json::longestList(reply.body); longest > bound) {
      std::printf("http: %s answered a list of %zu entries (at most %zu); refused\n",
                  pending.name.c_str(), longest, bound);
      const HttpResponse refusal{{"result", -1}, {"msg", std::string(LANGUAGE_TIPS_REPLY_TOO_LONG)}};
      return finish(id, &refusal, nullptr);
    }
  }
  auto decoded = engine::json::parse(reply.body);
  if (!decoded || !decoded->is_object()) {
    std::printf("http: %s answered status %ld without a JSON record\n", pending.name.c_str(),
                reply.status);
    return finish(id, nullptr, nullptr);
  }
  // The decoded reply lives only until finish returns, so a callback must copy what it wants to
  // keep.
  finish(id, &*decoded, nullptr);
}

void HttpSession::finish(std::uint64_t id, const HttpResponse* response, const char* why,
                         bool unanswered) {
  // Taking the entry out first lets the callback send new requests or end the session without
  // touching this one, and makes a second finish for the same id do nothing.
  auto node = _pending.extract(id);
  if (node.empty()) return;
  Pending& pending = node.mapped();
  if (auto ring = pending.ring.lock()) ring->removeFromParent();
  if (why) std::printf("http: %s failed: %s\n", pending.name.c_str(), why);

  auto page = pending.page.lock();
  // The retained target may keep a closed page alive, so its place in the node tree decides, not
  // whether the lock succeeded.
  bool pageClosed = pending.pageWasShown && !pending.request.deliverAfterPageClosed &&
                    !isOpen(page.get(), _openQuery);
  if (pageClosed) {
    std::printf("http: %s answered after its page closed; dropped\n", pending.name.c_str());
    return;
  }
  // The request (and with it the retained target) lives until the callback has returned.
  if (response) {
    if (pending.request.successCallback) pending.request.successCallback(*response);
  } else if (pending.request.failedCallback) {
    _failureUnanswered = unanswered;
    pending.request.failedCallback();
    _failureUnanswered = false;
  }
}

void HttpSession::endSession() {
  dropReplies();
  _sessionUuid.clear();
}

void HttpSession::dropReplies() {
  ++_epoch;
  // The map is emptied before any cancelling, so a callback arriving during the loop finds no
  // entry. The requests and their retained targets are released when this local map goes out of
  // scope.
  auto pending = std::move(_pending);
  _pending.clear();
  for (auto& [id, p] : pending) {
    // A request that must reach the server goes on; its reply finds nothing waiting.
    if (p.transfer && !p.request.sendAfterSessionEnd) {
      engine::HttpClient::getInstance().cancel(p.transfer);
    }
    p.deferred.stop();
    if (auto ring = p.ring.lock()) ring->removeFromParent();
  }
}

// isOpen asks this both at the start and at the finish of a request; without it, a page detached
// from the scene counts as closed.
void HttpSession::setOpenQuery(OpenQuery query) {
  _openQuery = std::move(query);
}

// An empty factory brings back the default ring.
void HttpSession::setRingFactory(RingFactory factory) {
  _ringFactory = std::move(factory);
}

// Read at each transfer, so a retry of a request already in flight sends the new uuid; an empty
// one sends no header.
void HttpSession::setSessionUuid(std::string uuid) {
  _sessionUuid = std::move(uuid);
}

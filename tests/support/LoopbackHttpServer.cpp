/*
 * Passes GET and POST requests from an httplib server, run on its own thread, to one handler that
 * picks a scripted reply, records the request and then sends the reply, possibly rewritten,
 * delayed, cut off or streamed. The test and the server share the scripts, the rewrite and the
 * record under one mutex. The port is bound before the thread starts, and construction ends once
 * the server is running. Stopping first raises a flag that ends open streams, then stops the
 * server and joins the thread.
 */
#include "tests/support/LoopbackHttpServer.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>

namespace vxtest {

struct LoopbackHttpServer::Impl {
  httplib::Server server;
  std::thread thread;
  // Guards script, recorded, conditional and rewrite, which the test changes or reads while the
  // server is handling requests.
  mutable std::mutex mutex;
  std::map<std::string, std::deque<ScriptedReply>> script;
  std::vector<RecordedRequest> recorded;
  struct Conditional {
    std::string path, name, value;
    ScriptedReply reply;
  };
  std::vector<Conditional> conditional;
  ReplyRewrite rewrite;

  // Conditional replies are tried first, in the order they were added, and are not used up. A
  // parameter sent several times matches if one of its values does.
  ScriptedReply next(const httplib::Request& req, bool& found) {
    std::lock_guard lock(mutex);
    for (const auto& c : conditional) {
      if (c.path != req.path) continue;
      auto [from, to] = req.params.equal_range(c.name);
      for (auto it = from; it != to; ++it) {
        if (it->second == c.value) {
          found = true;
          return c.reply;
        }
      }
    }
    const std::string& path = req.path;
    auto it = script.find(path);
    // A path given an empty list of replies counts as unscripted.
    found = it != script.end() && !it->second.empty();
    if (!found) return {};
    ScriptedReply reply = it->second.front();
    // The last reply stays in the queue: A, B answers A, B, B and so on.
    if (it->second.size() > 1) it->second.pop_front();
    return reply;
  }

  void handle(const httplib::Request& req, httplib::Response& res) {
    RecordedRequest rec;
    rec.method = req.method;
    rec.path = req.path;
    auto q = req.target.find('?');
    if (q != std::string::npos) rec.query = req.target.substr(q + 1);
    for (const auto& [k, v] : req.params) rec.params.emplace(k, v);
    rec.body = req.body;
    bool found = false;
    ScriptedReply reply = next(req, found);
    rec.scripted = found;
    ReplyRewrite rewriteNow;
    {
      std::lock_guard lock(mutex);
      // Recorded before the rewrite and the delay, so a test can see the request while its reply
      // is still pending. The scripted flag must be set by now, because a copy is stored.
      recorded.push_back(rec);
      rewriteNow = rewrite;
    }
    if (!found) {
      res.status = 404;
      return;
    }
    // Called on a copy with the mutex released, so a rewrite can itself call requests() or
    // answer() without deadlock.
    if (rewriteNow) rewriteNow(rec, reply);
    if (reply.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
    if (reply.dropConnection) {
      // Promise a body, then abandon the connection before sending it.
      res.set_content_provider(
          1024, "application/json",
          [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
      return;
    }
    res.status = reply.status;
    if (reply.endless || reply.repeatTo > 0) return stream(reply, res);
    res.set_content(reply.body, reply.contentType);
  }

  static constexpr std::size_t kPiece = 64 * 1024;

  // Sends the body over and over: up to `repeatTo` bytes, or until the client goes away.
  void stream(const ScriptedReply& reply, httplib::Response& res) {
    // An empty body becomes a space, since doubling an empty string would never reach the piece
    // size. A 12-byte body doubles to 98,304 bytes and is cut to 65,536; the next piece starts
    // again at the body's first byte. A body longer than a piece is cut to its first 64 KiB.
    std::string piece = reply.body.empty() ? std::string(1, ' ') : reply.body;
    while (piece.size() < kPiece) piece += piece;
    piece.resize(kPiece);
    const std::size_t total = reply.endless ? SIZE_MAX : reply.repeatTo;
    // httplib calls this after handle() has returned, so the piece is held by value. Returning
    // false while stopping makes httplib give up the connection, which lets the join in stop()
    // finish.
    auto provide = [this, piece, total](std::size_t offset, httplib::DataSink& sink) {
      if (stopping || offset >= total) {
        if (!stopping) sink.done();
        return !stopping.load();
      }
      // With repeatTo at 100,000 the first call writes 65,536 bytes and the second the remaining
      // 34,464.
      std::size_t n = std::min(piece.size(), total - offset);
      return sink.write(piece.data(), n);
    };
    if (reply.endless || reply.chunked) {
      // The chunked path keeps its own offset and adds a full piece even when the last one was
      // short; that still puts it past the total, so the following call ends the stream.
      std::size_t sent = 0;
      res.set_chunked_content_provider(
          reply.contentType, [provide, sent](std::size_t, httplib::DataSink& sink) mutable {
            std::size_t before = sent;
            sent += kPiece;
            return provide(before, sink);
          });
    } else {
      res.set_content_provider(total, reply.contentType,
                               [provide](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 return provide(offset, sink);
                               });
    }
  }

  std::atomic<bool> stopping{false};
};

LoopbackHttpServer::LoopbackHttpServer() : impl_(std::make_unique<Impl>()) {
  auto handler = [this](const httplib::Request& req, httplib::Response& res) {
    impl_->handle(req, res);
  };
  impl_->server.Get(".*", handler);
  impl_->server.Post(".*", handler);
  // One request per connection, so stopping never waits on an idle keep-alive connection.
  impl_->server.set_keep_alive_max_count(1);
  // Binding here makes port_ known before the first request can arrive.
  port_ = impl_->server.bind_to_any_port("127.0.0.1");
  impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
  while (!impl_->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackHttpServer::~LoopbackHttpServer() { stop(); }

void LoopbackHttpServer::stop() {
  // Set before the join: an endless stream would otherwise go on for as long as its client reads.
  impl_->stopping = true;
  impl_->server.stop();
  // A second call, such as the destructor's after an explicit stop, finds nothing to join.
  if (impl_->thread.joinable()) impl_->thread.join();
}

std::string LoopbackHttpServer::baseUrl() const {
  return "http://127.0.0.1:" + std::to_string(port_);
}

void LoopbackHttpServer::answer(const std::string& path, ScriptedReply reply) {
  // A queue of one is never emptied by next(), so this reply repeats.
  answerInTurn(path, {std::move(reply)});
}

void LoopbackHttpServer::answerInTurn(const std::string& path,
                                      std::vector<ScriptedReply> replies) {
  std::lock_guard lock(impl_->mutex);
  impl_->script[path] = std::deque<ScriptedReply>(replies.begin(), replies.end());
}

void LoopbackHttpServer::answerWhen(const std::string& path, const std::string& when,
                                    ScriptedReply reply) {
  const auto eq = when.find('=');
  // Splits at the first '=': "sum=10" gives "sum" and "10". Without one, the whole text is the
  // name and the value is empty.
  std::string name = when.substr(0, eq), value = eq == std::string::npos ? "" : when.substr(eq + 1);
  std::lock_guard lock(impl_->mutex);
  for (auto& c : impl_->conditional) {
    if (c.path == path && c.name == name && c.value == value) {
      // Replaced in place, so the pair keeps its position in the matching order.
      c.reply = std::move(reply);
      return;
    }
  }
  impl_->conditional.push_back({path, std::move(name), std::move(value), std::move(reply)});
}

std::vector<RecordedRequest> LoopbackHttpServer::requests() const {
  std::lock_guard lock(impl_->mutex);
  // Returns a copy, as the server may append to the record once the lock is released.
  return impl_->recorded;
}

std::size_t LoopbackHttpServer::requestCount(const std::string& path) const {
  std::lock_guard lock(impl_->mutex);
  std::size_t n = 0;
  for (const auto& r : impl_->recorded) n += r.path == path;
  return n;
}

std::string LoopbackHttpServer::lastParam(const std::string& path, const std::string& name) const {
  std::lock_guard lock(impl_->mutex);
  std::string value = "<none>";
  for (const auto& r : impl_->recorded) {
    if (r.path != path) continue;
    auto it = r.params.find(name);
    value = it == r.params.end() ? "<none>" : it->second;
  }
  return value;
}

void LoopbackHttpServer::rewriteReplies(ReplyRewrite rewrite) {
  std::lock_guard lock(impl_->mutex);
  impl_->rewrite = std::move(rewrite);
}

std::vector<RecordedRequest> LoopbackHttpServer::unanswered() const {
  std::lock_guard lock(impl_->mutex);
  std::vector<RecordedRequest> out;
  for (const auto& r : impl_->recorded) {
    if (!r.scripted) out.push_back(r);
  }
  return out;
}

void LoopbackHttpServer::clearRequests() {
  std::lock_guard lock(impl_->mutex);
  // Scripts, queue positions and the rewrite stay as they are.
  impl_->recorded.clear();
}

}  // namespace vxtest

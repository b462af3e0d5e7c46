/*
 * Runs HTTP requests side by side on one curl multi handle. send() checks a request and hands it
 * to curl, but the transfer advances only in poll(), which has to be called repeatedly. poll()
 * collects the finished replies first and calls their callbacks afterwards; requests that send()
 * refused are reported there too. The state sits in the Impl of a single instance, where transfers
 * are found by id.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace engine {

namespace {

// The body received so far and its cap; a chunk past the cap stops the transfer.
struct Sink {
  std::string body;
  std::size_t cap = 0;
  bool overflowed = false;
};

std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const std::size_t n = size * count;
  // The subtraction cannot wrap, because body never grows past cap. With a cap of 10 and 8 bytes
  // held, a chunk of 3 exceeds the 2 left and stops the transfer.
  if (n > sink->cap - sink->body.size()) {
    sink->overflowed = true;
    return 0;  // curl ends the transfer with a write error
  }
  sink->body.append(data, n);
  return n;
}

std::size_t capFromSetting() {
  const char* text = std::getenv(HttpClient::kMaxReplySetting);
  if (!text || !*text) return HttpClient::kDefaultMaxReplyBytes;
  std::size_t bytes = 0;
  auto [end, ec] = std::from_chars(text, text + std::strlen(text), bytes);
  // The whole text must be digits: "4096" is taken, while "4k", "-1", "0" and a number too large
  // for size_t fall back to the default.
  if (ec != std::errc() || *end != '\0' || bytes == 0) {
    std::printf("http: %s is no whole number of bytes; the default cap holds\n",
                HttpClient::kMaxReplySetting);
    return HttpClient::kDefaultMaxReplyBytes;
  }
  return bytes;
}

struct CurlGlobal {
  CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
  ~CurlGlobal() { curl_global_cleanup(); }
};

}  // namespace

struct HttpClient::Impl {
  // Held by unique_ptr so that its address stays fixed: curl keeps pointers to reply and to the
  // bytes of body while the transfer runs.
  struct Transfer {
    RequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;   // request body (must outlive the transfer)
    Sink reply;         // received body
    Callback callback;
  };

  CURLM* multi = nullptr;
  // Starts at 1 because 0 is what send() returns for a refused request. clear() does not rewind
  // it, so an old id cannot match a newer request.
  RequestId nextId = 1;
  std::size_t maxReplyBytes = capFromSetting();
  std::map<RequestId, std::unique_ptr<Transfer>> transfers;
  // Replies ready before their transfer could start (bad URL, no handle).
  std::vector<std::pair<Callback, HttpReply>> immediate;

  Impl() {
    // A function-local static, so curl's global setup runs once, before the first multi handle is
    // made.
    static CurlGlobal global;
    multi = curl_multi_init();
  }
  ~Impl() {
    clear();
    if (multi) curl_multi_cleanup(multi);
  }

  void release(Transfer& t) {
    if (t.easy) {
      // The easy handle has to leave the multi handle before it is cleaned up, and the header list
      // is freed last because the handle refers to it.
      curl_multi_remove_handle(multi, t.easy);
      curl_easy_cleanup(t.easy);
      t.easy = nullptr;
    }
    if (t.headers) {
      curl_slist_free_all(t.headers);
      t.headers = nullptr;
    }
  }

  void clear() {
    // Drops pending requests without calling their callbacks. The cap is read from the environment
    // again, which undoes setMaxReplyBytes().
    for (auto& [id, t] : transfers) release(*t);
    transfers.clear();
    immediate.clear();
    maxReplyBytes = capFromSetting();
  }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}
HttpClient::~HttpClient() = default;

namespace {
std::unique_ptr<HttpClient>& instanceSlot() {
  static std::unique_ptr<HttpClient> slot;
  return slot;
}
}  // namespace

HttpClient& HttpClient::getInstance() {
  auto& slot = instanceSlot();
  if (!slot) slot.reset(new HttpClient());
  return *slot;
}

HttpClient* HttpClient::instanceIfAny() { return instanceSlot().get(); }

void HttpClient::reset() {
  auto& slot = instanceSlot();
  // Empties the instance but keeps the object, so references from getInstance() stay valid.
  if (slot) slot->impl_->clear();
}

HttpClient::RequestId HttpClient::send(HttpRequestSpec spec, Callback callback) {
  // A refusal is queued for the next poll(), so the callback is not run from inside send().
  auto fail = [&](std::string why) {
    HttpReply reply;
    reply.error = std::move(why);
    impl_->immediate.emplace_back(std::move(callback), std::move(reply));
    return RequestId{0};
  };
  if (spec.url.rfind("http://", 0) != 0 && spec.url.rfind("https://", 0) != 0) {
    return fail("unsupported URL scheme");
  }
  // A line break inside a name or value would begin another header line in the request.
  for (const auto& [name, value] : spec.headers) {
    if (name.empty() || !isHeaderSafe(name) || !isHeaderSafe(value)) {
      return fail("a header holds a control character");
    }
  }
  if (!impl_->multi) return fail("HTTP facility unavailable");
  CURL* easy = curl_easy_init();
  if (!easy) return fail("cannot create a transfer");

  auto t = std::make_unique<Impl::Transfer>();
  t->id = impl_->nextId++;
  t->easy = easy;
  t->body = std::move(spec.body);
  t->callback = std::move(callback);
  t->reply.cap = spec.maxReplyBytes > 0 ? spec.maxReplyBytes : impl_->maxReplyBytes;

  // curl copies the URL, so it may go away with spec; the request body is not copied and therefore
  // lives in the transfer.
  curl_easy_setopt(easy, CURLOPT_URL, spec.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps curl from using signals for its timeouts, which matters in a program with several
  // threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, spec.connectTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, spec.timeoutMs);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t->reply);
  // A declared length past the cap is refused before any of the body arrives.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->reply.cap));
  // Carries the id through curl, so poll() can find the transfer from the easy handle alone.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<void*>(t->id));
  if (spec.method == "POST") {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->body.c_str());
    // The explicit size lets the body hold zero bytes, where curl would otherwise stop counting.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(t->body.size()));
  } else {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  }
  for (const auto& [name, value] : spec.headers) {
    t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
  }
  if (t->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);

  if (curl_multi_add_handle(impl_->multi, easy) != CURLM_OK) {
    impl_->release(*t);
    return fail("cannot start the transfer");
  }
  RequestId id = t->id;
  impl_->transfers.emplace(id, std::move(t));
  return id;
}

void HttpClient::cancel(RequestId id) {
  auto it = impl_->transfers.find(id);
  // Ids of finished, refused or already cancelled requests are not in the map, so cancelling them
  // does nothing.
  if (it == impl_->transfers.end()) return;
  impl_->release(*it->second);
  impl_->transfers.erase(it);
}

void HttpClient::poll() {
  // Callbacks may send or cancel requests, so collect first and call afterwards.
  std::vector<std::pair<Callback, HttpReply>> done;
  done.swap(impl_->immediate);

  if (impl_->multi && !impl_->transfers.empty()) {
    int running = 0;
    // Moves the transfers on as far as possible without waiting.
    curl_multi_perform(impl_->multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      void* priv = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
      auto it = impl_->transfers.find(reinterpret_cast<RequestId>(priv));
      if (it == impl_->transfers.end()) continue;
      Impl::Transfer& t = *it->second;
      HttpReply reply;
      if (msg->data.result == CURLE_OK) {
        // Means only that HTTP worked: a 404 also arrives here, with its code in status.
        reply.transportOk = true;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &reply.status);
        reply.body = std::move(t.reply.body);
      } else if (t.reply.overflowed || msg->data.result == CURLE_FILESIZE_EXCEEDED) {
        reply.tooLarge = true;
        reply.error = "the reply is longer than " + std::to_string(t.reply.cap) + " bytes";
      } else {
        reply.error = curl_easy_strerror(msg->data.result);
        const CURLcode result = msg->data.result;
        reply.timedOut = result == CURLE_OPERATION_TIMEDOUT;
        // A refused connection sets unanswered but not timedOut; a timeout sets both.
        reply.unanswered = reply.timedOut || result == CURLE_COULDNT_CONNECT ||
                           result == CURLE_COULDNT_RESOLVE_HOST ||
                           result == CURLE_COULDNT_RESOLVE_PROXY;
      }
      done.emplace_back(std::move(t.callback), std::move(reply));
      // Comes after all reads of msg, since removing the handle from the multi handle invalidates
      // the message. The callback was moved out above because erasing destroys t.
      impl_->release(t);
      impl_->transfers.erase(it);
    }
  }

  for (auto& [callback, reply] : done) {
    if (callback) callback(reply);
  }
}

void HttpClient::waitForActivity(int timeoutMs) {
  // With no transfer there is nothing to wait for, so it returns at once instead of sleeping for
  // the timeout.
  if (!impl_->multi || impl_->transfers.empty()) return;
  int fds = 0;
  curl_multi_poll(impl_->multi, nullptr, 0, timeoutMs, &fds);
}

void HttpClient::setMaxReplyBytes(std::size_t bytes) {
  // Zero restores the built-in default, not the environment setting. Running transfers keep the
  // cap they copied in send().
  impl_->maxReplyBytes = bytes > 0 ? bytes : kDefaultMaxReplyBytes;
}

std::size_t HttpClient::maxReplyBytes() const { return impl_->maxReplyBytes; }

bool HttpClient::isHeaderSafe(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char c) {
    // Where char is signed, bytes from 0x80 up are negative and would pass for control characters;
    // the cast lets UTF-8 text through. Tabs are refused.
    auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7f;
  });
}

// Refused requests waiting for poll() are not counted.
std::size_t HttpClient::inFlight() const { return impl_->transfers.size(); }

std::string HttpClient::urlEncode(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // Works byte by byte: a space, 0x20, becomes "%20", and a UTF-8 character of two bytes becomes
  // two escapes.
  for (unsigned char c : text) {
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_' || c == '.' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace engine

/*
 * Keeps one listening socket and at most one client, both non-blocking, so that poll() can accept,
 * read what is there and return at once on the test's own thread. Received bytes gather in one
 * buffer, which a change of client does not clear. A descriptor of -1 means closed, which lets the
 * drop and stop calls be repeated.
 */
#include "tests/support/LoopbackSocketServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace vxtest {

namespace {
void setNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK); }
}  // namespace

LoopbackSocketServer::LoopbackSocketServer() {
  listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
  int yes = 1;
  setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port; getsockname below reads back which one.
  addr.sin_port = 0;
  ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::listen(listen_, 8);
  socklen_t len = sizeof addr;
  getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  setNonBlocking(listen_);
}

LoopbackSocketServer::~LoopbackSocketServer() { stop(); }

void LoopbackSocketServer::poll() {
  if (listen_ >= 0) {
    int fd = ::accept(listen_, nullptr, nullptr);
    if (fd >= 0) {
      dropClient();
      client_ = fd;
      ++accepted_;
      setNonBlocking(client_);
    }
  }
  if (client_ < 0) return;
  std::uint8_t buf[4096];
  for (;;) {
    ssize_t n = ::recv(client_, buf, sizeof buf, 0);
    if (n > 0) {
      received_.insert(received_.end(), buf, buf + n);
      continue;
    }
    // Zero means the client closed its end. EAGAIN means only that nothing more has arrived yet,
    // so the client is kept.
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) dropClient();
    return;
  }
}

bool LoopbackSocketServer::sendRaw(const Bytes& bytes) {
  if (client_ < 0) return false;
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a SIGPIPE
    // that would end the process.
    ssize_t n = ::send(client_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK) continue;
      return false;
    }
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

void LoopbackSocketServer::dropClient() {
  if (client_ >= 0) ::close(client_);
  client_ = -1;
}

void LoopbackSocketServer::stop() {
  dropClient();
  if (listen_ >= 0) ::close(listen_);
  listen_ = -1;
}

LoopbackSocketServer::Bytes makeFrame(std::uint16_t type, const LoopbackSocketServer::Bytes& body) {
  // The length counts its own four header bytes: a 3-byte body of type 0x0102 starts 00 07 01 02.
  // Two bytes hold at most 65,535, so the body can have up to 65,531.
  std::size_t total = body.size() + 4;
  LoopbackSocketServer::Bytes frame;
  frame.reserve(total);
  frame.push_back(static_cast<std::uint8_t>(total >> 8));
  frame.push_back(static_cast<std::uint8_t>(total & 0xff));
  frame.push_back(static_cast<std::uint8_t>(type >> 8));
  frame.push_back(static_cast<std::uint8_t>(type & 0xff));
  for (auto b : body) frame.push_back(b);
  return frame;
}

}  // namespace vxtest

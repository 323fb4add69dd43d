/*
 * Runs the loopback HTTP server behind a `PreviewServer`. Starting it binds and listens, then
 * spawns a task that accepts connections and gives each admitted one a task of its own. The handle
 * and these tasks share one `Listener`, which therefore lives until the last of them lets go.
 * Destroying the handle closes the listening socket, which ends the accept loop, and cuts the
 * connections still in the set.
 */
#include "preview/server.h"

#include <cerrno>
#include <unordered_set>

#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <netinet/in.h>
#include <sys/socket.h>

#include "base/paths.h"
#include "base/runtime.h"
#include "preview/connection.h"

namespace quorvel {

struct PreviewServer::Listener {
  const PreviewConfig config;
  /// Closed when the server is let go.
  PreviewSocket socket;
  // The sockets being served. `admit` adds one and `serve` removes it, so the size is what
  // `max_connections` limits.
  std::unordered_set<std::shared_ptr<PreviewSocket>> connections{};
};

namespace {

using Listener = PreviewServer::Listener;

/// Asio's own sockets would be inherited by the programs we start, which would keep a stopped server's port open.
constexpr int kSocketFlags = SOCK_NONBLOCK | SOCK_CLOEXEC;
// When accepting fails for want of descriptors, the connection stays pending and the next wait
// returns at once; the pause keeps the loop from spinning.
constexpr auto kAcceptRetryPause = std::chrono::milliseconds(50);

sockaddr* as_address(sockaddr_in& address) {
  return reinterpret_cast<sockaddr*>(&address);
}

Status hand_over(UniqueFd fd, PreviewSocket& socket) {
  boost::system::error_code failure;
  socket.assign(fd.get(), failure);
  if (failure) return Error{failure.message()};
  // Released only after Asio has taken the descriptor, so that on failure `fd` still owns it.
  fd.release();
  return {};
}

awaitable<void> serve(std::shared_ptr<Listener> listener, std::shared_ptr<PreviewSocket> socket) {
  co_await handle_connection(socket, listener->config);
  listener->connections.erase(socket);
}

void admit(const std::shared_ptr<Listener>& listener, UniqueFd fd, const sockaddr_in& peer) {
  // The top byte of a loopback address is 127: 0x7F000001 >> 24 gives 0x7F. Any other peer is
  // dropped along with `fd`.
  if (ntohl(peer.sin_addr.s_addr) >> 24 != IN_LOOPBACKNET) return;
  if (listener->connections.size() >= listener->config.max_connections) return respond_unavailable(std::move(fd));
  const auto socket = std::make_shared<PreviewSocket>(listener->socket.get_executor());
  if (!hand_over(std::move(fd), *socket)) return;
  // Added before the task starts, or a connection that ended at once would be erased first and
  // then stay in the set.
  listener->connections.insert(socket);
  spawn(socket->get_executor(), serve(listener, socket));
}

awaitable<void> accept_connections(std::shared_ptr<Listener> listener) {
  while (listener->socket.is_open()) {
    // Waiting before every accept lets the other tasks run during a flood of connections.
    boost::system::error_code ignored;
    co_await listener->socket.async_wait(PreviewSocket::wait_read, asio::redirect_error(asio::use_awaitable, ignored));
    // Closing the socket also ends the wait, and then there is no descriptor left to accept from.
    if (!listener->socket.is_open()) break;

    sockaddr_in peer{};
    socklen_t size = sizeof peer;
    const int fd = ::accept4(listener->socket.native_handle(), as_address(peer), &size, kSocketFlags);
    if (fd >= 0) {
      admit(listener, UniqueFd(fd), peer);
    } else if (errno != EAGAIN) {
      co_await sleep_for(kAcceptRetryPause);
    }
  }
}

void shutdown_preview_server(Listener& listener) {
  boost::system::error_code ignored;
  listener.socket.close(ignored);
  for (const auto& connection : listener.connections) cut_connection(*connection);
}

}  // namespace

PreviewServer::~PreviewServer() {
  // A server that was moved from holds no listener.
  if (listener_) shutdown_preview_server(*listener_);
}

const fs::path& PreviewServer::root() const {
  return listener_->config.root;
}

std::uint16_t PreviewServer::port() const {
  return listener_->config.port;
}

Result<PreviewServer> start_preview_server(const asio::any_io_executor& executor, const fs::path& root,
                                           Duration header_timeout) {
  const auto folder = canonical_path(root);
  if (!folder) return folder.error();
  if (!is_folder(*folder)) return Error{"the preview root is not a folder"};

  // The port stays 0, which lets the system choose one; `getsockname` writes the choice back into
  // `address`, where the config reads it.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  UniqueFd fd(::socket(AF_INET, SOCK_STREAM | kSocketFlags, 0));
  if (fd.get() < 0 || ::bind(fd.get(), as_address(address), size) != 0 || ::listen(fd.get(), SOMAXCONN) != 0 ||
      ::getsockname(fd.get(), as_address(address), &size) != 0) {
    return os_error(errno);
  }
  PreviewSocket socket(executor);
  if (const auto registered = hand_over(std::move(fd), socket); !registered) return registered.error();

  const auto listener = std::make_shared<Listener>(Listener{
      .config = {.root = *folder, .port = ntohs(address.sin_port), .header_timeout = header_timeout},
      .socket = std::move(socket),
  });
  spawn(executor, accept_connections(listener));
  return PreviewServer(listener);
}

}  // namespace quorvel

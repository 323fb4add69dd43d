#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include <boost/asio/posix/stream_descriptor.hpp>

#include "base/files.h"
#include "base/task.h"

namespace quorvel {

/// Shared, read only, by a server's tasks.
struct PreviewConfig {
  /// Canonical.
  fs::path root;
  std::uint16_t port = 0;
  Duration header_timeout{};
  std::size_t max_connections = 32;
};

/// A connected, non-blocking socket.
using PreviewSocket = asio::posix::stream_descriptor;

/// Reads one request, answers it and sees the peer off. The socket must stay open until this returns, because the pool
/// writes to it: to end the exchange early, use `cut_connection`.
awaitable<void> handle_connection(std::shared_ptr<PreviewSocket> socket, const PreviewConfig& config);

/// Makes every read and write on the socket fail from now on, which ends its task without a further answer.
void cut_connection(PreviewSocket& socket);

/// Answers 503 without reading or waiting, and closes the socket.
void respond_unavailable(UniqueFd socket);

}  // namespace quorvel

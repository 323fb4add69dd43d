#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include <boost/asio/any_io_executor.hpp>

#include "base/files.h"
#include "base/task.h"

namespace quorvel {

/// Serves one folder over HTTP on 127.0.0.1 for as long as it lives. Letting it go closes the port and cuts every
/// connection. I/O thread only.
class PreviewServer {
 public:
  struct Listener;

  explicit PreviewServer(std::shared_ptr<Listener> listener) : listener_(std::move(listener)) {}
  PreviewServer(PreviewServer&&) = default;
  ~PreviewServer();

  /// Canonical.
  const fs::path& root() const;
  std::uint16_t port() const;

 private:
  std::shared_ptr<Listener> listener_;
};

/// Listens on a port of the system's choice.
Result<PreviewServer> start_preview_server(const asio::any_io_executor& executor, const fs::path& root,
                                           Duration header_timeout = std::chrono::seconds(10));

}  // namespace quorvel

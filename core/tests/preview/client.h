#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <netinet/in.h>
#include <sys/socket.h>

#include "base/files.h"

namespace quorvel {

/// A raw, blocking connection to a port of 127.0.0.1.
class Client {
 public:
  explicit Client(std::uint16_t port) : port_(port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    connected_ = ::connect(socket_.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }

  bool connected() const { return connected_; }

  /// False once the server has closed the connection for good.
  bool send(std::string_view bytes) const {
    return ::send(socket_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL) >= 0;
  }

  /// A GET request without the empty line that would end it.
  std::string head_for(const std::string& target) const {
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port_);
  }

  void request(const std::string& target) const { send(head_for(target) + "\r\n\r\n"); }

  void finish_sending() const { ::shutdown(socket_.get(), SHUT_WR); }

  /// Waits for the answer to begin, and leaves it unread. Zero when there is none.
  int status() const {
    constexpr std::string_view kVersion = "HTTP/1.1 ";
    std::string line(kVersion.size() + 3, '0');
    ::recv(socket_.get(), line.data(), line.size(), MSG_PEEK | MSG_WAITALL);
    return std::stoi(line.substr(kVersion.size()));
  }

  /// Hands on each piece that arrives, until the server stops sending.
  void read_each(auto take) const {
    char chunk[65536];
    for (ssize_t count = 0; (count = ::recv(socket_.get(), chunk, sizeof chunk, 0)) > 0;)
      take(std::string_view(chunk, count));
  }

  std::string read_all() const {
    std::string bytes;
    read_each([&](std::string_view piece) { bytes += piece; });
    return bytes;
  }

 private:
  UniqueFd socket_{::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)};
  std::uint16_t port_;
  bool connected_ = false;
};

inline std::string fetch(std::uint16_t port, const std::string& target) {
  const Client client(port);
  client.request(target);
  return client.read_all();
}

}  // namespace quorvel

#include "preview/connection.h"

#include <algorithm>
#include <cerrno>

#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <sys/sendfile.h>
#include <sys/socket.h>

#include "base/runtime.h"
#include "preview/answer.h"

namespace quorvel {
namespace {

constexpr std::size_t kMaxHeadBytes = 16384;
constexpr std::size_t kHeadChunkBytes = 2048;
constexpr std::uint64_t kBodyBufferBytes = 65536;
/// For the kernel to send straight from the file, which takes no memory of ours.
constexpr std::uint64_t kDirectChunkBytes = 2 * 1024 * 1024;
/// How many chunks one job may send before the pool's other users get their turn.
constexpr int kChunksPerTurn = 32;
constexpr std::size_t kDrainChunkBytes = 4096;
constexpr std::size_t kMaxDrainBytes = 262144;
constexpr auto kDrainTime = std::chrono::milliseconds(500);

/// Reads from a socket under one time limit for all reads together.
class TimedReader {
 public:
  TimedReader(const std::shared_ptr<PreviewSocket>& socket, Duration limit)
      : socket_(socket), timer_(socket->get_executor(), limit) {
    // A timer that has already fired cannot be cancelled, so its handler may run when this reader is gone.
    timer_.async_wait([watched = std::weak_ptr(reading_), socket](boost::system::error_code cancelled) {
      if (!cancelled && !watched.expired()) socket->cancel();
    });
  }

  /// Nothing when the peer has closed its side, the read failed or the time is up.
  awaitable<std::string_view> read(std::span<char> buffer) {
    if (timed_out()) co_return std::string_view();
    boost::system::error_code failure;
    const std::size_t count = co_await socket_->async_read_some(asio::buffer(buffer.data(), buffer.size()),
                                                                asio::redirect_error(asio::use_awaitable, failure));
    co_return std::string_view(buffer.data(), count);
  }

  bool timed_out() const { return std::chrono::steady_clock::now() >= timer_.expiry(); }

 private:
  std::shared_ptr<PreviewSocket> socket_;
  std::shared_ptr<void> reading_ = std::make_shared<char>();
  asio::steady_timer timer_;
};

struct HeadOutcome {
  enum class Kind { Complete, TooLarge, TimedOut, PeerGone };
  Kind kind = Kind::PeerGone;
  std::string head{};
};

awaitable<HeadOutcome> read_request_head(const std::shared_ptr<PreviewSocket>& socket, Duration limit) {
  using enum HeadOutcome::Kind;
  constexpr std::string_view kEnd = "\r\n\r\n";
  TimedReader reader(socket, limit);
  std::string head;
  char chunk[kHeadChunkBytes];
  while (head.size() <= kMaxHeadBytes) {
    const std::string_view bytes = co_await reader.read(chunk);
    if (bytes.empty()) co_return HeadOutcome{reader.timed_out() ? TimedOut : PeerGone};
    const std::size_t searched = head.size() - std::min(head.size(), kEnd.size() - 1);
    head += bytes;
    if (const std::size_t end = head.find(kEnd, searched); end <= kMaxHeadBytes) {
      head.resize(end);
      co_return HeadOutcome{Complete, std::move(head)};
    }
  }
  co_return HeadOutcome{TooLarge};
}

/// Takes the next chunk of the file on its way and answers its size: zero when the file has ended, -1 with `errno`.
ssize_t move_chunk(int socket, Answer& answer) {
  auto offset = static_cast<off_t>(answer.offset);
  const ssize_t sent = ::sendfile(socket, answer.file.get(), &offset, std::min(answer.length, kDirectChunkBytes));
  if (sent >= 0 || errno != EINVAL) return sent;

  // A few file systems cannot hand their pages straight to a socket.
  answer.bytes.resize(std::min(answer.length, kBodyBufferBytes));
  const auto read = read_at(answer.file.get(), answer.offset, answer.bytes);
  answer.bytes.resize(read ? read->size() : 0);
  return std::ssize(answer.bytes);
}

/// Sends what the socket takes now and removes that from `answer`. False once the answer has ended, whole or not.
/// It may wait for the disk, so it belongs on the pool; it never waits for the peer.
bool send_more(int socket, Answer& answer) {
  for (int chunk = 0; chunk < kChunksPerTurn; ++chunk) {
    if (!answer.bytes.empty()) {
      // With MSG_MORE the head shares a packet with the body. The half-close sends whatever is still held back.
      const ssize_t count = ::send(socket, answer.bytes.data(), answer.bytes.size(), MSG_MORE);
      if (count < 0) return errno == EAGAIN;
      answer.bytes.erase(0, count);
      continue;
    }
    if (answer.length == 0) return false;
    const ssize_t count = move_chunk(socket, answer);
    if (count <= 0) return count < 0 && errno == EAGAIN;
    answer.offset += count;
    answer.length -= count;
  }
  return true;
}

Answer answer_to(const HeadOutcome& outcome, const PreviewConfig& config) {
  if (outcome.kind == HeadOutcome::Kind::TooLarge) return error_answer(431);
  if (outcome.kind == HeadOutcome::Kind::TimedOut) return error_answer(408);
  return answer_request(config.root, config.port, outcome.head);
}

/// Ends with the sending direction shut down. A small file costs one visit to the pool.
awaitable<void> send_answer(PreviewSocket& socket, const HeadOutcome& outcome, const PreviewConfig& config) {
  std::optional<Answer> answer;
  const auto step = [&, fd = socket.native_handle()] {
    if (!answer) answer = answer_to(outcome, config);
    if (send_more(fd, *answer)) return true;
    ::shutdown(fd, SHUT_WR);
    answer.reset();
    return false;
  };
  while (co_await run_blocking(step)) {
    // Whatever is wrong with the socket, the next step finds it out.
    boost::system::error_code ignored;
    co_await socket.async_wait(PreviewSocket::wait_write, asio::redirect_error(asio::use_awaitable, ignored));
  }
}

/// Closing a socket with unread input resets it, and the peer may then lose the answer.
awaitable<void> drain(const std::shared_ptr<PreviewSocket>& socket) {
  TimedReader reader(socket, kDrainTime);
  char chunk[kDrainChunkBytes];
  for (std::size_t discarded = 0; discarded <= kMaxDrainBytes;) {
    const std::string_view bytes = co_await reader.read(chunk);
    if (bytes.empty()) break;
    discarded += bytes.size();
  }
}

}  // namespace

awaitable<void> handle_connection(std::shared_ptr<PreviewSocket> socket, const PreviewConfig& config) {
  const HeadOutcome outcome = co_await read_request_head(socket, config.header_timeout);
  if (outcome.kind == HeadOutcome::Kind::PeerGone) co_return;
  co_await send_answer(*socket, outcome, config);
  co_await drain(socket);
}

void cut_connection(PreviewSocket& socket) {
  ::shutdown(socket.native_handle(), SHUT_RDWR);
}

void respond_unavailable(UniqueFd socket) {
  // The send buffer of a new socket takes these few bytes at once.
  const Answer answer = error_answer(503);
  ::send(socket.get(), answer.bytes.data(), answer.bytes.size(), MSG_NOSIGNAL);
}

}  // namespace quorvel

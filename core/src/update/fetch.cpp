/*
 * Downloads one address into memory over libsoup and blocks until the body is complete, a limit is
 * passed or the time is up. `fetch` prepares a main context of its own, a cancellable and a
 * watchdog thread, then hands the cancellable to a `Transfer`. There `get` vets the address, sends
 * the request and calls itself for a redirect, while `read` gathers the final body. The one
 * cancellable serves the entire chain, so redirects do not extend the time.
 */
#include "update/fetch.h"

#include <condition_variable>
#include <thread>

#include <libsoup/soup.h>

namespace quorvel {
namespace {

constexpr int kMaxRedirects = 10;
constexpr auto kUriFlags = static_cast<GUriFlags>(SOUP_HTTP_URI_FLAGS);

bool is_loopback(const char* host) {
  g_autoptr(GInetAddress) address = g_inet_address_new_from_string(host);
  // Nothing is looked up: a name other than `localhost` is not loopback, even if it would resolve
  // to 127.0.0.1.
  return address != nullptr ? g_inet_address_get_is_loopback(address) : g_ascii_strcasecmp(host, "localhost") == 0;
}

/// One GET and the redirects it leads to.
class Transfer {
 public:
  Transfer(std::size_t limit, const PieceHandler& on_piece, GCancellable* cancellable)
      : limit_(limit), on_piece_(on_piece), cancellable_(cancellable) {}

  Result<std::string> get(GUri* uri, int redirects_left, bool may_be_plain) {
    const char* host = uri == nullptr ? nullptr : g_uri_get_host(uri);
    if (host == nullptr || *host == '\0') return Error{"the update address is not valid"};
    const std::string_view scheme = g_uri_get_scheme(uri);
    const bool plain = scheme == "http" && may_be_plain && is_loopback(host);
    if (!plain && scheme != "https") return Error{"updates are fetched over https only"};

    // Zero turns off libsoup's own timeout, so a stalled request is ended through the cancellable.
    g_autoptr(SoupSession) session = soup_session_new_with_options("timeout", 0, nullptr);
    // Through a proxy, a request for loopback would leave this machine.
    if (is_loopback(host)) soup_session_set_proxy_resolver(session, nullptr);
    // The announced length must be that of the bytes we count.
    soup_session_remove_feature_by_type(session, SOUP_TYPE_CONTENT_DECODER);
    g_autoptr(SoupMessage) message = soup_message_new_from_uri(SOUP_METHOD_GET, uri);
    // Redirects followed by libsoup itself would bypass the scheme check above and the count of
    // redirects.
    soup_message_add_flags(message, SOUP_MESSAGE_NO_REDIRECT);
    g_autoptr(GError) failure = nullptr;
    g_autoptr(GInputStream) body = soup_session_send(session, message, cancellable_, &failure);
    if (body == nullptr) return Error{failure->message};

    const guint status = soup_message_get_status(message);
    SoupMessageHeaders* headers = soup_message_get_response_headers(message);
    const char* location = soup_message_headers_get_one(headers, "Location");
    // Stays the answer for a redirect without a `Location` or with none left: after ten redirects,
    // an eleventh is reported by its status.
    Result<std::string> answer = Error{"the update server answered with status " + std::to_string(status)};
    if (status == SOUP_STATUS_OK) {
      answer = read(body, headers);
    } else if (SOUP_STATUS_IS_REDIRECTION(status) && location != nullptr && redirects_left > 0) {
      // A `Location` that does not parse gives null, which the nested `get` refuses as not valid.
      g_autoptr(GUri) next = g_uri_parse_relative(uri, location, kUriFlags, nullptr);
      // `plain` holds just for loopback http, so after one https hop the rest of the chain must be
      // https too.
      answer = get(next, redirects_left - 1, plain);
    }
    // An ordinary close would first read the rest of the body, however long that takes.
    g_autoptr(GCancellable) at_once = g_cancellable_new();
    g_cancellable_cancel(at_once);
    g_input_stream_close(body, at_once, nullptr);
    return answer;
  }

 private:
  Result<std::string> read(GInputStream* body, SoupMessageHeaders* headers) {
    const Error too_large{"the update server's answer is too large"};
    std::optional<std::uint64_t> total;
    if (soup_message_headers_get_encoding(headers) == SOUP_ENCODING_CONTENT_LENGTH) {
      total = soup_message_headers_get_content_length(headers);
    }
    // An empty optional compares below any number, so an unannounced length passes here and is
    // caught in the loop. An announced one is bounded before `reserve` relies on it.
    if (total > limit_) return too_large;

    std::string bytes;
    bytes.reserve(total.value_or(0));
    for (char piece[65536];;) {
      g_autoptr(GError) failure = nullptr;
      const gssize size = g_input_stream_read(body, piece, sizeof piece, cancellable_, &failure);
      if (size < 0) return Error{failure->message};
      if (size == 0) return bytes;
      if (bytes.append(piece, size).size() > limit_) return too_large;
      if (on_piece_) on_piece_(size, total);
    }
  }

  std::size_t limit_;
  // A reference, so the handler must outlive the transfer.
  const PieceHandler& on_piece_;
  GCancellable* cancellable_;
};

}  // namespace

Result<std::string> fetch(const std::string& url, FetchLimits limits, const PieceHandler& on_piece) {
  // A session attaches itself to its thread's main context, which must not be the window's.
  g_autoptr(GMainContext) context = g_main_context_new();
  [[maybe_unused]] g_autoptr(GMainContextPusher) pusher = g_main_context_pusher_new(context);
  // Declared before the watchdog, whose destructor joins the thread, so the thread cannot use a
  // freed cancellable.
  g_autoptr(GCancellable) cancellable = g_cancellable_new();
  // The library's own limit is on each silence, which a server that trickles never reaches.
  const std::jthread watchdog([&](const std::stop_token& finished) {
    std::mutex mutex;
    std::unique_lock lock(mutex);
    // The predicate stays false, so a spurious wake-up does not end the wait. The destructor of
    // `watchdog` requests the stop, which ends it early once the transfer is over.
    std::condition_variable_any().wait_for(lock, finished, limits.time, [] { return false; });
    if (!finished.stop_requested()) g_cancellable_cancel(cancellable);
  });

  g_autoptr(GUri) uri = g_uri_parse(url.c_str(), kUriFlags, nullptr);
  auto body = Transfer(limits.bytes, on_piece, cancellable).get(uri, kMaxRedirects, true);
  if (!body && g_cancellable_is_cancelled(cancellable)) return Error{"the update server did not answer in time"};
  return body;
}

}  // namespace quorvel

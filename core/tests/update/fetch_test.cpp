/*
 * Runs fetch against a small HTTP server on the loopback address, and counts the reports of
 * ProgressMeter. fetch_from plays a scripted list of answers, one per connection, from a second
 * thread while the calling thread fetches with a limit of 8 bytes. Then decides whether a
 * connection is closed after its answer or held open.
 */
#include "update/fetch.h"

#include <thread>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>
#include <gtest/gtest.h>

#include "support/results.h"
#include "update/progress.h"

// GLib locks with bare futexes, which ThreadSanitizer cannot see: every hand-over inside the library looks like a
// race.
extern "C" const char* __tsan_default_options() {
  return "ignore_noninstrumented_modules=1";
}

namespace quorvel {
namespace {

using namespace std::chrono_literals;
namespace asio = boost::asio;
using asio::ip::tcp;

enum class Then { Close, Stall };

/// Fetches from a server that sends each of `answers` to one connection.
Result<std::string> fetch_from(const std::vector<std::string>& answers, Then then,
                               std::chrono::milliseconds time = 60s) {
  asio::io_context context;
  // Port 0 lets the system pick a free one. The acceptor listens before the thread starts, so an
  // early connection waits in the queue.
  tcp::acceptor acceptor(context, {asio::ip::address_v4::loopback(), 0});
  const std::string url = "http://127.0.0.1:" + std::to_string(acceptor.local_endpoint().port());
  // Declared before the thread, which is joined first on the way out. Held sockets therefore stay
  // open until fetch has returned.
  std::vector<tcp::socket> stalled;
  const std::jthread server([&] {
    // Each answer waits for a connection, so a test must list exactly as many as fetch will open,
    // or the join would not end.
    for (const std::string& answer : answers) {
      tcp::socket client = acceptor.accept();
      std::string request;
      boost::system::error_code ignored;
      // The request is read first, because closing a socket with unread data can reset the
      // connection and lose the answer.
      asio::read_until(client, asio::dynamic_buffer(request), "\r\n\r\n", ignored);
      asio::write(client, asio::buffer("HTTP/1.1 " + answer), ignored);
      if (then == Then::Stall) stalled.push_back(std::move(client));
    }
  });
  return fetch(url, {8, time});
}

TEST(Fetch, FollowsRedirectsOnlyToSafeAddresses) {
  const auto redirect = [](const std::string& to) { return "302 Found\r\nLocation: " + to + "\r\n\r\n"; };
  EXPECT_EQ(*fetch_from({redirect("/next"), "200 OK\r\n\r\n12345678"}, Then::Close), "12345678");
  // The second host merely begins like the loopback address.
  for (const char* address : {"http://quorvel.example/", "http://127.0.0.1.example/", "ftp://localhost/"}) {
    EXPECT_EQ(error_of(fetch_from({redirect(address)}, Then::Close)), "updates are fetched over https only");
  }
  // The first request and ten followed redirects use up the eleven answers; the last 302 is then
  // reported as it is.
  EXPECT_EQ(error_of(fetch_from(std::vector(11, redirect("/again")), Then::Close)),
            "the update server answered with status 302");
}

TEST(Fetch, RefusesCutOversizedAndStalledAnswers) {
  const std::string half = "200 OK\r\nContent-Length: 8\r\n\r\n1234";
  EXPECT_FALSE(fetch_from({half}, Then::Close));
  EXPECT_EQ(error_of(fetch_from({half}, Then::Stall, 1s)), "the update server did not answer in time");
  // The first answer is refused for its announced length, before any body arrives. The second
  // announces none, so the ninth byte gives it away.
  for (const char* answer : {"200 OK\r\nContent-Length: 9\r\n\r\n", "200 OK\r\n\r\n123456789"}) {
    EXPECT_EQ(error_of(fetch_from({answer}, Then::Stall)), "the update server's answer is too large");
  }
  EXPECT_EQ(error_of(fetch_from({"404 Not Found\r\n\r\n"}, Then::Stall)), "the update server answered with status 404");
}

TEST(ProgressMeter, ReportsEachPercentOrEachMebibyteOnce) {
  // Each piece is a tenth of a percent, and 0 to 100 percent make 101 reports. Without a total,
  // 10'000'000 bytes are about 9.5 MiB, so 0 to 9 make 10.
  for (const auto& [total, reports] : {std::pair(std::optional<std::uint64_t>(10'000'000), 101), {std::nullopt, 10}}) {
    ProgressMeter meter;
    int count = 0;
    for (int piece = 0; piece < 1000; ++piece) count += meter.add_piece(10'000, total).has_value();
    EXPECT_EQ(count, reports);
    // If no total was given, the bytes received take its place.
    EXPECT_EQ(meter.installing().total, 10'000'000);
  }
}

}  // namespace
}  // namespace quorvel

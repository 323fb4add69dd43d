/*
 * Runs the preview server on real sockets and checks its limits on size, time and number of
 * clients, and when it is replaced. The blocking clients run on the test's thread while the
 * runtime serves them. start puts a server straight into the slot; preview goes through
 * serve_preview, which keeps or replaces the one found there.
 */
#include "preview/server.h"

#include <thread>

#include <gmock/gmock.h>

#include "client.h"
#include "preview/slot.h"
#include "support/await.h"
#include "support/repeat.h"
#include "support/results.h"
#include "support/temp_dir.h"

namespace quorvel {
namespace {

using namespace std::chrono_literals;
using testing::EndsWith;
using testing::MatchesRegex;
using testing::StartsWith;

/// Far more than the socket buffers hold, so that a client that does not read stalls the transfer.
constexpr std::size_t kHugeBytes = 256 << 20;

class Preview : public testing::Test {
 protected:
  Preview() {
    dir.write("site/index.html", "home");
    // Growing the file by resizing writes no data, so 256 MiB are quick to make.
    fs::resize_file(dir.write("site/huge.bin", ""), kHugeBytes);
  }
  ~Preview() override {
    // Members are destroyed in reverse order, the runtime before the slot. Emptying the slot here
    // ends the server while the runtime it works on still exists.
    runtime.block_on([](PreviewSlot& same) -> awaitable<void> { (co_await same.lock())->reset(); }(slot));
  }

  Result<std::uint16_t> start(const fs::path& root, Duration header_timeout) {
    // The lambda has a name so that its captures outlive the coroutine, which reaches them through
    // it.
    const auto task = [&]() -> awaitable<Result<std::uint16_t>> {
      auto server = start_preview_server(co_await asio::this_coro::executor, dir / root, header_timeout);
      if (!server) co_return server.error();
      co_return (co_await slot.lock())->emplace(std::move(*server)).port();
    };
    return await(runtime, task());
  }
  std::uint16_t start() { return *start("site", 1min); }

  Result<PreviewLink> preview(const std::string& path, const fs::path& project) {
    return await(runtime, serve_preview(slot, path, dir / project));
  }
  static std::uint16_t port_of(const Result<PreviewLink>& link) {
    // stoi stops at the slash after the port, so "8000/docs" gives 8000.
    return static_cast<std::uint16_t>(std::stoi(link->url.substr(link->url.rfind(':') + 1)));
  }

  TempDir dir;
  PreviewSlot slot;
  Runtime runtime;
};

TEST_F(Preview, StartsOnlyOnAFolder) {
  EXPECT_EQ(error_of(start("missing", 1s)), "No such file or directory");
  EXPECT_EQ(error_of(start("site/index.html", 1s)), "the preview root is not a folder");
}

TEST_F(Preview, StreamsARangeOfManyChunksDespiteARequestBody) {
  const std::string content = repeat("0123456789abcdefghijklmnopqrstuvwxyz\n", 400'000);
  dir.write("site/long.txt", content);
  const Client client(start());
  // Bytes 7 to 14000006 are 14000000, both ends included. Closing a TCP connection with the 20000
  // extra bytes unread could reset it and lose the end of the answer.
  client.send(client.head_for("/long.txt") + "\r\nRange: bytes=7-14000006\r\n\r\n" + std::string(20'000, 'x'));
  EXPECT_TRUE(client.read_all().ends_with("Content-Length: 14000000\r\n\r\n" + content.substr(7, 14'000'000)));
}

TEST_F(Preview, LimitsTheHead) {
  const auto port = start();
  const auto answer_to = [&](std::size_t size, const std::string& end) {
    const Client client(port);
    std::string head = client.head_for("/") + "\r\nPadding: ";
    head.resize(size, 'x');
    client.send(head + end);
    return client.read_all();
  };
  // At 2046 the empty line lies across two reads.
  for (const std::size_t size : {2046, 16384}) EXPECT_THAT(answer_to(size, "\r\n\r\n"), EndsWith("home"));
  EXPECT_THAT(answer_to(16385, "\r\n\r\n"), StartsWith("HTTP/1.1 431"));
  // The empty line never comes, so the refusal has to come from the size alone.
  EXPECT_THAT(answer_to(16384, "\r"), EndsWith("\r\n\r\nRequest Header Fields Too Large"));

  const Client leaving(port);
  leaving.send("GET / HT");
  leaving.finish_sending();
  // A client that stops sending in the middle of the head gets no answer, just the close.
  EXPECT_EQ(leaving.read_all(), "");
}

TEST_F(Preview, GivesUpOnSilentAndOnTricklingClients) {
  // The 50 ms cover the whole head; a byte every 10 ms does not extend them.
  const auto port = *start("site", 50ms);
  const Client silent(port);
  const Client trickling(port);
  // Ends only when both the wait for the head and the drain after the answer have run out.
  while (trickling.send("x")) std::this_thread::sleep_for(10ms);
  EXPECT_THAT(trickling.read_all(), StartsWith("HTTP/1.1 408"));
  EXPECT_THAT(silent.read_all(), EndsWith("\r\n\r\nRequest Timeout"));
}

TEST_F(Preview, ServesThirtyTwoAtOnceWhateverTheOthersDo) {
  const auto port = start();
  std::vector<Client> clients;
  // A connection counts before it has sent anything: 20 stalled downloads and 12 silent clients
  // fill the 32 places.
  for (int i = 0; i < 32; ++i) clients.emplace_back(port);
  for (int i = 0; i < 20; ++i) {
    clients[i].request("/huge.bin");
    ASSERT_EQ(clients[i].status(), 200);
  }
  // The 503 comes without a request being sent.
  EXPECT_THAT(Client(port).read_all(), MatchesRegex("HTTP/1.1 503 .*Content-Length: 19\r\n\r\nService Unavailable"));
  // One of the silent clients is still served, so the stalled transfers do not hold up the others.
  clients.back().request("/");
  EXPECT_THAT(clients.back().read_all(), EndsWith("home"));

  // Every permit comes back when its client vanishes.
  clients.clear();
  // Places may come back late, so a refused client is dropped and tried again. The loop ends once
  // 32 downloads are open together; a place that never came back would keep it running.
  while (clients.size() < 32) {
    Client client(port);
    client.request("/huge.bin");
    if (client.status() == 200) clients.push_back(std::move(client));
  }
}

TEST_F(Preview, EndsTheBodyEarlyWhenTheFileShrinks) {
  const Client client(start());
  client.request("/huge.bin");
  ASSERT_EQ(client.status(), 200);
  // The head has already promised the full length and the unread transfer is stalled, so the file
  // shrinks under a body still being sent.
  fs::resize_file(dir / "site/huge.bin", 0);
  EXPECT_LT(client.read_all().size(), kHugeBytes);
}

TEST_F(Preview, KeepsTheServerForOneRootAndCutsItForAnother) {
  // The link is a second name for the same folder; getting the same port through it shows that the
  // root is compared by where it leads.
  fs::create_symlink("site", dir / "link");
  const fs::path page = dir.write("site/docs/a b.html", "page");
  const auto first = preview("docs/a b.html", "site");
  const auto port = port_of(first);
  EXPECT_EQ(first->url, "http://127.0.0.1:" + std::to_string(port) + "/docs/a%20b.html");
  EXPECT_EQ(first->path, page.native());

  const Client idle(port);
  const Client downloading(port);
  downloading.request("/huge.bin");
  ASSERT_EQ(downloading.status(), 200);
  EXPECT_EQ(port_of(preview("index.html", "link")), port);
  // The refused file leaves the server running, as the fetch that follows shows.
  EXPECT_EQ(error_of(preview("huge.bin", "site")), "only .html and .htm files can be opened in the browser");
  EXPECT_THAT(fetch(port, "/docs/a%20b.html"), EndsWith("page"));

  // An absolute path outside the project brings a new root, and with it a new server.
  const auto next_port = port_of(preview(dir.write("elsewhere/index.html", "other"), "site"));
  EXPECT_THAT(fetch(next_port, "/"), EndsWith("other"));
  // Replacing the server also closes connections that had not asked for anything yet.
  EXPECT_EQ(idle.read_all(), "");
  EXPECT_LT(downloading.read_all().size(), kHugeBytes);
  // The system may hand the freed port straight out again.
  EXPECT_EQ(Client(port).connected(), next_port == port);
}

}  // namespace
}  // namespace quorvel

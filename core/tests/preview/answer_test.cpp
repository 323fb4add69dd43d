/*
 * Hands raw request heads to answer_request, with no socket, over a small folder that the fixture
 * makes for each test. The fixture joins the answer's bytes with the part of the file it names, so
 * the tests see what a client would receive. ask supplies a correct version and Host, while answer
 * takes a head as it stands, for tests of the head itself. The heads come without the empty line
 * that ends them on the wire.
 */
#include "preview/answer.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include "support/temp_dir.h"

namespace quorvel {
namespace {

using namespace std::string_literals;
using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

const std::string kFixedHeaders =
    "X-Content-Type-Options: nosniff\r\nCache-Control: no-store\r\nCross-Origin-Resource-Policy: same-origin\r\n"
    "Referrer-Policy: no-referrer\r\nConnection: close\r\n";

class PreviewAnswer : public testing::Test {
 protected:
  PreviewAnswer() {
    dir.write("root/index.html", "home");
    dir.write("root/docs/index.html", "docs");
    dir.write("root/a b.MD", "0123456789");
    dir.write("root/bare/empty", "");
  }

  /// The whole answer, with the part of the file that it names.
  std::string answer(const std::string& head) {
    const Answer given = answer_request(root, 8000, head);
    std::string body(given.length, '\0');
    return given.bytes + std::string(*read_at(given.file.get(), given.offset, body));
  }
  std::string ask(const std::string& method_and_target, const std::string& more = "") {
    return answer(method_and_target + " HTTP/1.1\r\nHost: 127.0.0.1:8000" + more);
  }
  static auto has_status(int code) { return StartsWith("HTTP/1.1 " + std::to_string(code)); }

  TempDir dir;
  fs::path root = dir / "root";
};

TEST_F(PreviewAnswer, IsByteForByteFixedAndHeadLeavesOutOnlyTheBody) {
  const std::string plain = kFixedHeaders + "Content-Type: text/plain; charset=utf-8\r\n";
  // Both ends of a range count, so bytes=2-4 has length 3. An empty file has no byte 0, which
  // makes even 0- unsatisfiable. The redirect for //docs keeps the query, drops the fragment and
  // has a single slash in front, since a Location of //docs/ would name a host.
  const struct {
    std::string target, more, head, body;
  } cases[] = {
      {"/", "",
       "200 OK\r\n" + kFixedHeaders +
           "Content-Type: text/html; charset=utf-8\r\nAccept-Ranges: bytes\r\nContent-Length: 4",
       "home"},
      {"/bare/empty", "",
       "200 OK\r\n" + kFixedHeaders +
           "Content-Type: application/octet-stream\r\nAccept-Ranges: bytes\r\nContent-Length: 0",
       ""},
      {"/a%20b.MD", "\r\nRange: bytes=2-4",
       "206 Partial Content\r\n" + kFixedHeaders +
           "Content-Type: text/markdown; charset=utf-8\r\nAccept-Ranges: bytes\r\n"
           "Content-Range: bytes 2-4/10\r\nContent-Length: 3",
       "234"},
      {"/bare/empty", "\r\nRange: bytes=0-",
       "416 Range Not Satisfiable\r\n" + plain + "Content-Length: 21\r\nContent-Range: bytes */0",
       "Range Not Satisfiable"},
      {"//docs?x=1#y", "", "301 Moved Permanently\r\n" + plain + "Content-Length: 17\r\nLocation: /docs/?x=1",
       "Moved Permanently"},
      {"/missing", "", "404 Not Found\r\n" + plain + "Content-Length: 9", "Not Found"},
  };
  for (const auto& [target, more, head, body] : cases) {
    EXPECT_EQ(ask("GET " + target, more), "HTTP/1.1 " + head + "\r\n\r\n" + body);
    // The Content-Length of a HEAD answer is still that of the body left out.
    EXPECT_EQ(ask("HEAD " + target, more), "HTTP/1.1 " + head + "\r\n\r\n");
  }
  EXPECT_EQ(ask("PUT /"), "HTTP/1.1 405 Method Not Allowed\r\n" + plain +
                              "Content-Length: 18\r\nAllow: GET, HEAD\r\n\r\nMethod Not Allowed");
}

TEST_F(PreviewAnswer, ChecksTheHeadThenTheHostThenTheMethod) {
  const std::string host = "\r\nHost: localhost:8000";
  // Rows with two faults show the order. "no colon" also lacks a Host and gives 400, PUT without a
  // Host gives 403 rather than 405, and POST with an empty target gives 405. A second Host is
  // refused even when it equals the first.
  const std::pair<std::string, int> cases[] = {
      {"GET / HTTP/1.\r\n hOsT\t:\u00A0LOCALHOST:8000 \r\nOther:", 200},
      {"get / HTTP/1.1" + host, 400},
      {"GET / HTTP/2" + host, 400},
      {"GET / HTTP/1.1 " + host, 400},
      {" / HTTP/1.1" + host, 400},
      {"GET / HTTP/1.1\r\nno colon", 400},
      {"GET / HTTP/1.1" + host + "\r\nOther: \xFF", 400},
      {"", 400},
      {"PUT / HTTP/1.1", 403},
      {"GET / HTTP/1.1" + host + host, 403},
      {"GET / HTTP/1.1\r\nHost: localhost", 403},
      {"GET / HTTP/1.1\r\nHost: localhost:80000", 403},
      {"GET / HTTP/1.1\r\nHost: rebound.example:8000", 403},
      {"POST  HTTP/1.1" + host, 405},
  };
  for (const auto& [head, code] : cases) EXPECT_THAT(answer(head), has_status(code)) << head;
}

TEST_F(PreviewAnswer, ShowsNothingHiddenAndNothingOutsideTheRoot) {
  // The name root-2 begins with root, so comparing paths as plain strings would count it as
  // inside.
  for (const char* file : {"root-2/index.html", "root/.git/config", "root/\xFF"}) dir.write(file, "secret");
  fs::create_symlink("../root-2", root / "out");
  fs::create_symlink(".git/config", root / "hidden");
  fs::create_symlink("\xFF", root / "unreadable");
  fs::create_symlink("../../root-2/index.html", root / "bare/index.html");
  // The content type follows the file that the link leads to, so inside.txt is served as
  // text/html.
  fs::create_symlink("docs/index.html", root / "inside.txt");
  ::mkfifo((root / "pipe").c_str(), 0600);

  for (const std::string& target : {""s, "docs/"s, "/../root-2/"s, "/%2e%2E%2Froot-2/"s, "/a:b"s, "/%"s, "/%4"s,
                                    "/%zz"s, "/%-1"s, "/%5C"s, "/index.html%00"s, "/%+0"s, "/%FF"s, "/%C0%AE"s}) {
    EXPECT_THAT(ask("GET " + target), has_status(400)) << target;
  }
  // Links that lead out of the root or to a hidden file look just like missing files. Opening a
  // pipe to read normally waits for a writer, so /pipe would hang if it were opened that way.
  for (const char* target : {"/.git/config", "/%2Egit/config", "/./index.html", "/.x/..", "/out", "/out/",
                             "/out/index.html", "/hidden", "/unreadable", "/bare/", "/pipe", "/%+A"}) {
    EXPECT_THAT(ask("GET "s + target), has_status(404)) << target;
  }
  // What follows ? or # is not part of the path, so neither the dots nor the bare percent sign
  // there is refused.
  for (const char* target : {"/docs/?../x", "//docs%2F/index.html#%", "/inside.txt"}) {
    EXPECT_THAT(ask("GET "s + target), AllOf(HasSubstr("text/html"), EndsWith("\r\ndocs"))) << target;
  }
}

TEST_F(PreviewAnswer, LetsNoTargetWriteAHeader) {
  // The redirect repeats the query in Location, where a raw line break would begin a new header.
  for (const std::string& control : {"\n"s, "\r"s, "\0"s, "\x7F"s, "\u0085"s}) {
    EXPECT_THAT(ask("GET /docs?x" + control + "Set-Cookie:a=b"), has_status(400));
  }
  // Still escaped, the line break stays within the Location line.
  EXPECT_THAT(ask("GET /docs?%0D%0A"), HasSubstr("\r\nLocation: /docs/?%0D%0A\r\n"));
}

TEST_F(PreviewAnswer, ServesOneRangeAndIgnoresWhatIsNone) {
  const auto with_range = [&](const std::string& range) {
    // The first Range would give "1", so the results below show that the last one counts.
    return ask("GET /a%20b.MD", "\r\nRange: bytes=1-1\r\nRange: " + range);
  };
  // -30 asks for more than the 10 bytes there are and gets the whole file. 18446744073709551615 is
  // the largest 64-bit number, and an end past the file is cut to its last byte.
  const std::pair<std::string, std::string> parts[] = {
      {"0-0", "0"}, {"8-", "89"}, {"-3", "789"}, {"-30", "0123456789"}, {" +7 - 18446744073709551615", "789"},
  };
  for (const auto& [range, body] : parts) {
    EXPECT_THAT(with_range("bytes=" + range), AllOf(has_status(206), EndsWith("\r\n" + body))) << range;
  }
  for (const char* range : {"bytes=10-", "bytes=5-2", "bytes=-0"})
    EXPECT_THAT(with_range(range), has_status(416)) << range;
  // A Range that cannot be read is ignored and the whole file sent. So 99-x gives 200, although 99
  // lies past the end, and 18446744073709551616 is one too large for 64 bits.
  for (const char* range : {"bytes=0-1,4-5", "bytes=x-3", "bytes=99-x", "Bytes=0-1", "bytes=", "bytes=-", "bytes=3",
                            "bytes=1--2", "bytes=+-1", "bytes=0-18446744073709551616"}) {
    EXPECT_THAT(with_range(range), AllOf(has_status(200), EndsWith("0123456789"))) << range;
  }
}

}  // namespace
}  // namespace quorvel

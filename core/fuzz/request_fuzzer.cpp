// The input is a request head: it passes through the rules for heads, targets and ranges to a whole answer.

#include <algorithm>

#include "base/text.h"
#include "fuzzer.h"
#include "preview/answer.h"
#include "support/temp_dir.h"

namespace quorvel {
namespace {

constexpr std::string_view kPublic = "0123456789";
constexpr std::string_view kSecret = "##########";

/// A root with every kind of way out of it.
struct Site {
  Site() {
    for (const char* file : {"root/index.html", "root/a b.txt", "root/docs/index.html"}) dir.write(file, kPublic);
    for (const char* file : {"secret", "root/.env", "root/.git/index.html"}) dir.write(file, kSecret);
    fs::create_symlink("..", root / "up");
    fs::create_symlink(".git", root / "git");
    fs::create_symlink("../../secret", root / "docs/out");
  }

  TempDir dir;
  fs::path root = dir / "root";
};

}  // namespace

void fuzz(std::string_view input) {
  static const Site site;
  const Answer answer = answer_request(site.root, 80, input);

  std::string_view head = answer.bytes;
  head = take_piece(head, "\r\n\r\n");
  require(std::count(head.begin(), head.end(), '\n') <= 9, "a request adds no header");
  require(head.find("\nLocation: //") == std::string_view::npos, "a redirect stays on this server");
  while (!head.empty()) require(!any_character(take_piece(head, "\r\n"), is_control), "a header line is one line");

  if (answer.length == 0) return;
  require(answer.offset < kPublic.size() && answer.length <= kPublic.size() - answer.offset, "a range is in the file");
  char content[kPublic.size()];
  require(*read_at(answer.file.get(), 0, content) == kPublic, "only visible files below the root are served");
}

}  // namespace quorvel

/*
 * Runs resolve_file_path and check_web_address over tables of inputs and compares the whole
 * outcome, either the resolved path or the exact error text. The path tests each build a TempDir
 * and, where a tilde matters, steer the home folder with ScopedVariable, which puts the
 * environment back at the end of the test. error_of turns success into an empty text, so one
 * comparison covers both outcomes. The input is streamed into the failure message, because a loop
 * would not show which row failed.
 */
#include "project/path_check.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/results.h"
#include "support/scoped_variable.h"
#include "support/temp_dir.h"

namespace quorvel {
namespace {

using namespace std::string_literals;

TEST(ResolveFilePath, FindsTheCanonicalFile) {
  const TempDir dir;
  // The no-break space sits inside the name, where it must survive, although blanks around the
  // whole text are dropped.
  const fs::path file = dir.write("home/a\u00A0b.txt", "");
  dir.write("project/x", "");
  fs::create_symlink(file, dir / "project/link");
  const ScopedVariable home("HOME", (dir / "home").c_str());

  // In the fourth spelling an absolute path follows "~/", and it wins over the home folder. The
  // last one reaches the file through the link, so the answer has to be the link's target.
  for (const std::string& text : {" " + file.native() + "\n", "~/a\u00A0b.txt"s, "~\\a\u00A0b.txt"s,
                                  "~/" + file.native(), "../home/a\u00A0b.txt"s, "\u3000link"s}) {
    const auto resolved = resolve_file_path(text, dir / "project");
    ASSERT_EQ(error_of(resolved), "") << text;
    EXPECT_EQ(*resolved, file);
  }
  // An absolute path does not need the project folder, so a missing one is no error here.
  EXPECT_TRUE(resolve_file_path(file.native(), dir / "no such project"));
}

// Several rows break two rules at once and so pin the order of the checks: "-a\tb" is refused for
// its tab before its dash, and " -rf/" for its dash before its closing slash.
TEST(ResolveFilePath, RefusesWithTheFirstReasonThatApplies) {
  const TempDir dir;
  const std::string project = dir.path();
  const std::string file = dir.write("folder/file", "");
  ::mkfifo((dir / "pipe").c_str(), 0600);
  const std::string characters = "the file path contains characters that cannot be opened";
  // The limit is 2048 bytes. This text just fits and fails later as missing, while 2047 letters
  // and a two-byte "é" make 2049 bytes in 2048 characters and are too long.
  const std::string longest(2048, 'a');

  const std::tuple<std::string, std::optional<std::string>, std::string> cases[] = {
      {" \t\u2003", project, "the file path is empty"},
      {longest.substr(1) + "é", project, "the file path is too long"},
      {longest, project, "the file does not exist: " + longest},
      {"-a\tb", project, characters},
      {"a\u0085b", project, characters},
      {"folder/file\0x"s, project, characters},
      {"`id`", project, characters},
      {" -rf/", project, "the file path cannot start with a dash"},
      {"folder/", project, "the file path does not name a file"},
      {"folder\\", project, "the file path does not name a file"},
      {"~", project, "the file path does not name a file"},
      {"~user/file", std::nullopt, "the file path needs a project folder"},
      {"file", project + "/missing", "the project folder could not be found"},
      {"file", project + "/folder\0x"s, "the project folder could not be found"},
      {"file", file, "the project folder is not a folder"},
      {" missing ", project, "the file does not exist: missing"},
      {"folder", project, "not a file: folder"},
      {"pipe", project, "not a file: pipe"},
  };
  for (const auto& [text, cwd, message] : cases) EXPECT_EQ(error_of(resolve_file_path(text, cwd)), message) << text;
}

TEST(ResolveFilePath, TakesUserProfileOnlyWhenHomeIsNotSetAtAll) {
  const TempDir dir;
  dir.write("file", "");
  const ScopedVariable profile("USERPROFILE", dir.path().c_str());
  // An empty HOME still counts as set, so USERPROFILE is not consulted until HOME is removed
  // below.
  const ScopedVariable home("HOME", "");
  EXPECT_EQ(error_of(resolve_file_path("~/file", {})), "the home folder could not be found");
  home.set(nullptr);
  EXPECT_EQ(error_of(resolve_file_path("~/file", {})), "");
}

TEST(CheckWebAddress, PassesOnlyPlainHttpAddresses) {
  // The scheme takes 8 bytes, which makes 2048 with the 2040 letters. One more letter is refused
  // in the second loop.
  const std::string longest = "https://" + std::string(2040, 'a');
  for (const std::string& url : {"http://"s, "https://ça.example/%20?$(x);'"s, longest}) {
    EXPECT_TRUE(check_web_address(url)) << url;
  }
  for (const std::string& url : {"HTTP://a"s, "file:///etc/passwd"s, "javascript:1"s, " http://a"s, "http://a b"s,
                                 "http://a\n"s, "http://a\0b"s, "http://a\u00A0"s, "http://\u009F"s, longest + "a"}) {
    EXPECT_EQ(error_of(check_web_address(url)), "only plain http and https addresses can be opened") << url;
  }
}

}  // namespace
}  // namespace quorvel

#include "project/git.h"

#include <gmock/gmock.h>

#include "base/subprocess.h"
#include "support/await.h"
#include "support/scoped_variable.h"
#include "support/temp_dir.h"

namespace quorvel {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

class Git : public testing::Test {
 protected:
  void git(std::vector<std::string> args) {
    args.insert(args.begin(), {"-c", "user.name=Test", "-c", "user.email=test@example.com"});
    const auto run = run_program({.program = "git", .args = args, .cwd = dir.path()});
    ASSERT_TRUE(run->succeeded()) << run->errors;
  }
  GitInfo info(const fs::path& folder = "") { return await(runtime, query_git_info(dir / folder)); }
  std::vector<std::string> files(const fs::path& folder = "") {
    return await(runtime, query_project_files(dir / folder));
  }

  TempDir dir;
  ScopedVariable no_settings{"GIT_CONFIG_GLOBAL", "/dev/null"};
  ScopedVariable no_outer_repository{"GIT_CEILING_DIRECTORIES", dir.path().parent_path().c_str()};
  Runtime runtime;
};

TEST_F(Git, ReportsTheBranchAndCountsChanges) {
  git({"init", "--initial-branch=feature/çay"});
  dir.write(".gitignore", "ignored");
  dir.write("src/changed", "1");
  EXPECT_THAT(info(), FieldsAre(std::nullopt, 0));

  git({"add", "."});
  git({"commit", "-m", "first"});
  EXPECT_THAT(info(), FieldsAre("feature/çay", 0));
  for (const char* file : {"src/changed", "staged", "two\nlines", "ignored"}) dir.write(file, "2");
  git({"add", "staged"});
  EXPECT_THAT(info("src"), FieldsAre("feature/çay", 3));

  git({"checkout", "--detach"});
  dir.write(".git/index", "damaged");
  EXPECT_THAT(info(), FieldsAre("HEAD", 0));
}

TEST_F(Git, ListsTheRealNamesOfAtMost300Files) {
  git({"init"});
  for (const char* name : {"çay.txt", " say \"hi\"", "bad\xFF", "ignored"}) dir.write(fs::path("$(src)") / name, "");
  dir.write(".gitignore", "ignored");
  EXPECT_THAT(files("$(src)"), ElementsAre(" say \"hi\"", "bad\uFFFD", "çay.txt"));

  // More than a pipe holds.
  for (int i = 0; i < 400; ++i) dir.write(std::string(200, 'x') + std::to_string(i), "");
  EXPECT_EQ(files().size(), 300);
}

TEST_F(Git, FallsBackToTheFoldersOwnFiles) {
  for (const char* name : {"b.txt", "a.txt", ".env", "dist", "src/c.txt"}) dir.write(name, "");
  fs::create_symlink("src/c.txt", dir / "link");
  const auto visible = ElementsAre("a.txt", "b.txt", "link");
  EXPECT_THAT(files(), visible);
  EXPECT_THAT(info(), FieldsAre(std::nullopt, 0));

  git({"init"});
  dir.write(".gitignore", "*");
  EXPECT_THAT(files(), visible);
  EXPECT_THAT(files("a.txt"), IsEmpty());
  EXPECT_THAT(files("missing"), IsEmpty());

  const ScopedVariable no_git("PATH", "/nonexistent");
  for (int i = 0; i < 130; ++i) dir.write("many/" + std::to_string(i), "");
  EXPECT_EQ(files("many").size(), 120);
}

}  // namespace
}  // namespace quorvel

/*
 * Checks what query_git_info and query_project_files report about real repositories, which the
 * tests build with the git program in a temporary folder. The first gives the branch and a count
 * of changes, the second a list of file names. Where git cannot answer, both must still give a
 * plain result. Later tests set up commands in a repository's configuration that leave a file
 * behind when they run, and then look for that file.
 */
#include "project/git.h"

#include <functional>

#include <gmock/gmock.h>

#include "base/paths.h"
#include "base/subprocess.h"
#include "support/await.h"
#include "support/scoped_variable.h"
#include "support/temp_dir.h"

namespace quorvel {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

class Git : public testing::Test {
 protected:
  // A failed ASSERT_TRUE leaves this helper but not the test that called it, so later expectations
  // may fail as well.
  void git(std::vector<std::string> args, const fs::path& folder = "") {
    const auto run = run_program({.program = "git", .args = args, .cwd = dir / folder});
    ASSERT_TRUE(run->succeeded()) << run->errors;
  }
  GitInfo info(const fs::path& folder = "") { return await(runtime, query_git_info(dir / folder)); }
  std::vector<std::string> files(const fs::path& folder = "") {
    return await(runtime, query_project_files(dir / folder));
  }

  TempDir dir;
  Runtime runtime;
};

TEST_F(Git, ReportsTheBranchAndCountsChanges) {
  git({"init", "--initial-branch=feature/çay"});
  dir.write(".gitignore", "ignored");
  dir.write("src/changed", "1");
  // Before the first commit there is no branch to report, and the two new files are not counted.
  EXPECT_THAT(info(), FieldsAre(std::nullopt, 0));

  git({"add", "."});
  git({"commit", "-m", "first"});
  EXPECT_THAT(info(), FieldsAre("feature/çay", 0));
  for (const char* file : {"src/changed", "staged", "two\nlines", "ignored"}) dir.write(file, "2");
  git({"add", "staged"});
  // The changed, the staged and the untracked file make 3; the ignored one does not count, and a
  // line feed in a name must not count twice. Asked from a subfolder, the count still covers the
  // whole repository.
  EXPECT_THAT(info("src"), FieldsAre("feature/çay", 3));

  git({"checkout", "--detach"});
  // git cannot read this index, so the count falls back to 0, while the branch, HEAD when
  // detached, can still be read.
  dir.write(".git/index", "damaged");
  EXPECT_THAT(info(), FieldsAre("HEAD", 0));
}

/// As when the program is started from a hook of another repository, or from a terminal that an editor opened there.
TEST_F(Git, LooksAtTheFolderThatIsOpenWhateverRepositoryTheEnvironmentNames) {
  git({"init", "--initial-branch=elsewhere", "other"});
  git({"commit", "--allow-empty", "-m", "first"}, "other");
  git({"init", "--initial-branch=open", "open"});
  dir.write("open/tracked", "1");
  git({"add", "."}, "open");
  git({"commit", "-m", "first"}, "open");
  for (const char* file : {"open/tracked", "open/untracked"}) dir.write(file, "2");

  // Set only after the repositories are built, since these variables would lead the git commands
  // above to `other` too.
  const ScopedVariable repository("GIT_DIR", (dir / "other/.git").c_str());
  const ScopedVariable work_tree("GIT_WORK_TREE", (dir / "other").c_str());
  const ScopedVariable index("GIT_INDEX_FILE", (dir / "other/.git/index").c_str());
  EXPECT_THAT(info("open"), FieldsAre("open", 2));
  EXPECT_THAT(files("open"), UnorderedElementsAre("tracked", "untracked"));
  // The user's own settings for git's command line locate no repository, and stay in force.
  const ScopedVariable settings("GIT_CONFIG_PARAMETERS", "'status.showUntrackedFiles'='no'");
  // With untracked files hidden by the user's setting, just the changed file is left.
  EXPECT_THAT(info("open"), FieldsAre("open", 1));
}

TEST_F(Git, ListsTheRealNamesOfAtMost300Files) {
  git({"init"});
  // The folder's name would be a command if a shell saw it. The file names hold what git would by
  // default put in quotes and escapes.
  for (const char* name : {"çay.txt", " say \"hi\"", "bad\xFF", "ignored"}) dir.write(fs::path("$(src)") / name, "");
  dir.write(".gitignore", "ignored");
  // Names are relative to the folder asked about. A byte that is not valid UTF-8 becomes U+FFFD.
  EXPECT_THAT(files("$(src)"), ElementsAre(" say \"hi\"", "bad\uFFFD", "çay.txt"));

  // More than a pipe holds.
  for (int i = 0; i < 400; ++i) dir.write(std::string(200, 'x') + std::to_string(i), "");
  // The 400 names come to more than 80,000 bytes, and the list is cut at 300.
  EXPECT_EQ(files().size(), 300);
}

TEST_F(Git, FallsBackToTheFoldersOwnFiles) {
  for (const char* name : {"b.txt", "a.txt", ".env", "dist", "src/c.txt"}) dir.write(name, "");
  fs::create_symlink("src/c.txt", dir / "link");
  // `.env` is hidden and `dist` is left out by its name, though it is a file here. src/c.txt lies
  // deeper and is not listed, but the link to it counts as a file of this folder.
  const auto visible = ElementsAre("a.txt", "b.txt", "link");
  EXPECT_THAT(files(), visible);
  EXPECT_THAT(info(), FieldsAre(std::nullopt, 0));

  git({"init"});
  // Now git works but ignores every file, itself included; an empty answer also leads to the
  // folder's own list.
  dir.write(".gitignore", "*");
  EXPECT_THAT(files(), visible);
  EXPECT_THAT(files("a.txt"), IsEmpty());
  EXPECT_THAT(files("missing"), IsEmpty());

  // No git can be found from here on. The folder's own list is cut at 120 of the 130 files.
  const ScopedVariable no_git("PATH", "/nonexistent");
  for (int i = 0; i < 130; ++i) dir.write("many/" + std::to_string(i), "");
  EXPECT_EQ(files("many").size(), 120);
}

/// Each way names a command that leaves a file in `ran` when git runs it.
TEST_F(Git, RunsNothingThatTheRepositoryNames) {
  // Lies outside the repositories, so that a file left there is not counted as a change.
  const TempDir ran;
  // The closing cat passes the content through, so the command also works as a filter that changes
  // nothing.
  const auto command = [&](const char* way) { return "touch '" + (ran / way).native() + "'; cat"; };
  const auto configure = [&](const fs::path& repository, const char* key, const char* way) {
    git({"config", key, command(way)}, repository);
  };
  const std::pair<const char*, std::function<void(const fs::path&)>> ways[] = {
      {"fsmonitor", [&](const fs::path& outer) { configure(outer, "core.fsmonitor", "fsmonitor"); }},
      {"clean", [&](const fs::path& outer) { configure(outer, "filter.outer.clean", "clean"); }},
      {"process",
       [&](const fs::path& outer) {
         configure(outer, "filter.outer.process", "process");
         git({"config", "filter.outer.required", "true"}, outer);
       }},
      {"odd name", [&](const fs::path& outer) { configure(outer, "filter.a=b.c.clean", "odd name"); }},
      {"hook",
       [&](const fs::path& outer) {
         // git runs this hook after it has written its index, which a status may do to store fresh
         // file times.
         const fs::path hook = dir.write(outer / ".git/hooks/post-index-change", "#!/bin/sh\n" + command("hook"));
         fs::permissions(hook, fs::perms::owner_all);
       }},
      // A submodule's own checks would run under its own configuration, which the outer one never names.
      {"submodule", [&](const fs::path& outer) { configure(outer / "inner", "filter.inner.clean", "submodule"); }},
  };

  git({"init", "--initial-branch=trunk", "inner"});
  dir.write("inner/.gitattributes", "* filter=inner");
  git({"add", "."}, "inner");
  git({"commit", "-m", "inner"}, "inner");
  for (const auto& [way, set_up] : ways) {
    const fs::path outer = way;
    git({"init", "--initial-branch=trunk", outer});
    // By default git refuses to clone a submodule from a local path, hence the setting.
    git({"-c", "protocol.file.allow=always", "submodule", "add", "../inner", "inner"}, outer);
    dir.write(outer / ".gitattributes", "* filter=outer\nodd* filter=a=b.c");
    dir.write(outer / "tracked", "1");
    dir.write(outer / "odd", "1");
    git({"add", "."}, outer);
    git({"commit", "-m", "first"}, outer);
    // Has to follow the commit: the add above would run the configured filters itself and leave
    // files in `ran`.
    set_up(outer);
    // Changed times make git hash the files again, through their filters, and then write its index.
    for (const char* file : {"tracked", "odd", "inner/.gitattributes"}) {
      fs::last_write_time(dir / outer / file, fs::file_time_type::clock::now() + std::chrono::hours(1));
    }
    dir.write(outer / "untracked", "");

    // Just `untracked` counts; the touched files have new times but the same content.
    EXPECT_THAT(info(outer), FieldsAre("trunk", 1)) << way;
    EXPECT_THAT(files(outer),
                UnorderedElementsAre(".gitattributes", ".gitmodules", "inner", "odd", "tracked", "untracked"));
    EXPECT_THAT(folder_entries(ran.path(), 10), IsEmpty()) << way;
  }
}

TEST_F(Git, RunsTheUsersOwnFiltersOnTheFilesTheyStore) {
  const TempDir ran;
  const fs::path settings = dir.write("user.gitconfig", "[filter \"upper\"]\n\tclean = tr a-z A-Z\n");
  // In force before the add, so that git stores "ABC" while the file on disk holds "abc".
  const ScopedVariable user_settings{"GIT_CONFIG_GLOBAL", settings.c_str()};
  git({"init", "--initial-branch=trunk", "repo"});
  dir.write("repo/.gitattributes", "stored filter=upper\n");
  dir.write("repo/stored", "abc\n");
  git({"add", "."}, "repo");
  git({"commit", "-m", "first"}, "repo");
  const auto touch = [&] {
    fs::last_write_time(dir / "repo/stored", fs::file_time_type::clock::now() + std::chrono::hours(1));
  };

  // Without the user's filter, the file as checked out would differ from what it stored.
  touch();
  // The filter turns "abc" into "ABC", which equals what is stored, so nothing has changed.
  EXPECT_THAT(info("repo"), FieldsAre("trunk", 0));
  // The repository may not change what the user's driver runs.
  git({"config", "filter.upper.clean", "touch '" + (ran / "clean").native() + "'; cat"}, "repo");
  touch();
  // Neither command is run now: "abc" is compared as it stands with the stored "ABC" and counts as
  // a change.
  EXPECT_THAT(info("repo"), FieldsAre("trunk", 1));
  EXPECT_THAT(folder_entries(ran.path(), 10), IsEmpty());
}

TEST_F(Git, FetchesNoMissingObjectThroughTheRepositorysCommand) {
  const TempDir ran;
  git({"init", "--initial-branch=trunk", "origin"});
  dir.write("origin/folder/file", "1");
  git({"add", "."}, "origin");
  git({"commit", "-m", "first"}, "origin");
  // Lets this repository serve a clone that leaves objects out.
  git({"config", "uploadpack.allowFilter", "true"}, "origin");
  // The filter leaves out folders and file contents, and without a checkout nothing asks for them
  // yet. A later status needs them and would make git fetch.
  git({"-c", "protocol.file.allow=always", "clone", "--filter=tree:0", "--no-checkout",
       "file://" + (dir / "origin").native(), "clone"});
  // Set after the clone, which would otherwise run the command itself and leave the file.
  git({"config", "remote.origin.uploadpack", "touch " + (ran / "fetched").native() + "; git-upload-pack"}, "clone");

  // Without the object git cannot tell what changed, and says so.
  EXPECT_THAT(info("clone"), FieldsAre("trunk", 0));
  EXPECT_THAT(folder_entries(ran.path(), 10), IsEmpty());
}

}  // namespace
}  // namespace quorvel

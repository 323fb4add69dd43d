/*
 * Checks how the agent folder is found and how the settings file and the list of recent projects
 * are read and rewritten inside it. The tests go through the public calls and then look at the
 * disk itself: read_file gives the exact bytes, and entries gives the whole content of a folder,
 * so a forgotten temporary file or an unexpected copy fails a test as well. Both files share the
 * same rules: a file that cannot be parsed is copied to a numbered ".invalid" name before it is
 * replaced, a file that cannot be read stops the change, and links are followed and not replaced.
 */
#include "project/prefs.h"

#include <algorithm>
#include <thread>

#include <gmock/gmock.h>
#include <pwd.h>
#include <unistd.h>

#include "project/agent_dir.h"
#include "support/results.h"
#include "support/scoped_variable.h"
#include "support/temp_dir.h"

namespace quorvel {
namespace {

using std::nullopt;
using testing::ElementsAre;

/// The names in a folder, links shown with their targets.
std::vector<std::string> entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().native());
    // The target is the text stored in the link, which need not exist, so dangling links and loops
    // can be listed too.
    if (entry.is_symlink()) names.back() += " -> " + fs::read_symlink(entry.path()).native();
  }
  // directory_iterator promises no order, and ElementsAre compares in order.
  std::ranges::sort(names);
  return names;
}

TEST(AgentDir, ComesFromTheVariableThenHomeThenTheAccount) {
  // The leading blank and the relative form both come back unchanged: the variable's value is
  // neither trimmed nor made absolute.
  const ScopedVariable variable("QUORVEL_CODING_AGENT_DIR", " relative");
  const ScopedVariable home("HOME", "/home/u");
  EXPECT_EQ(*resolve_agent_dir(), " relative");
  // An empty variable counts as not set, and the same goes for HOME below.
  variable.set("");
  EXPECT_EQ(*resolve_agent_dir(), "/home/u/.quorvel/agent");
  home.set("");
  // getpwuid answers null for a user id without an account entry, as can happen in a container,
  // and then there is nothing to compare with.
  if (const passwd* account = ::getpwuid(::getuid())) {
    EXPECT_EQ(*resolve_agent_dir(), fs::path(account->pw_dir) / ".quorvel/agent");
  }
  EXPECT_EQ(default_agent_dir(nullopt, nullopt), nullopt);
}

TEST(Prefs, ARewriteSortsTheFileAndKeepsEveryOtherValue) {
  const TempDir dir;
  const auto file = dir.write("quorvel.json", R"({"zeta":{"b":[1e999,123456789012345678901234567890],"a":{}},)"
                                              R"("language":"EN","alpha":["\ud83d \u00e9",[]]})");
  // "EN" is not a language that is recognised, so it reads as none, yet the rewritten file still
  // holds it.
  EXPECT_EQ(*save_prefs(dir.path(), nullopt, "auto"), (Prefs{nullopt, "auto"}));
  EXPECT_EQ(*read_file(file), R"({
  "alpha": [
    "\ud83d é",
    []
  ],
  "language": "EN",
  "permissionMode": "auto",
  "zeta": {
    "a": {},
    "b": [
      1e999,
      123456789012345678901234567890
    ]
  }
}
)");
  // A nullopt argument leaves the saved value alone: "auto" is still there from the call before.
  EXPECT_EQ(*save_prefs(dir.path(), "pt-BR", nullopt), (Prefs{"pt-BR", "auto"}));
  EXPECT_THAT(entries(dir.path()), ElementsAre("quorvel.json"));
}

TEST(Prefs, AMissingOrDamagedFileStartsAfreshAndADamagedOneIsKeptWhole) {
  const TempDir dir;
  // Even with nothing to store, saving makes the missing folders and an empty object. A missing
  // file is not damage, so no copy appears beside it.
  EXPECT_EQ(*save_prefs(dir / "new/agent", nullopt, nullopt), Prefs{});
  EXPECT_EQ(*read_file(dir / "new/agent/quorvel.json"), "{}\n");
  EXPECT_THAT(entries(dir / "new/agent"), ElementsAre("quorvel.json"));
  // In turn: a top level that is not an object, text after the object, a byte that is not UTF-8,
  // and a comment with a trailing comma.
  const std::vector<std::string> damaged = {"[1]", R"({"language":"tr"} x)", "{\"language\":\"tr\",\"a\":\"\xFF\"}",
                                            "{\n  // the CLI's own reader takes this\n  \"model\": \"m\",\n}\n"};
  // Each round puts new damage over the good file of the round before, so each adds one copy under
  // the next free name. The first text ends up in ".invalid" and the fourth in ".invalid.4"; an
  // earlier copy is not overwritten.
  for (const auto& text : damaged) {
    const auto file = dir.write("agent/quorvel.json", text);
    EXPECT_EQ(load_prefs(dir / "agent"), Prefs{}) << text;
    EXPECT_TRUE(save_prefs(dir / "agent", "de", nullopt));
    EXPECT_EQ(*read_file(file), "{\n  \"language\": \"de\"\n}\n");
  }
  EXPECT_THAT(entries(dir / "agent"), ElementsAre("quorvel.json", "quorvel.json.invalid", "quorvel.json.invalid.2",
                                                  "quorvel.json.invalid.3", "quorvel.json.invalid.4"));
  EXPECT_EQ(*read_file(dir / "agent/quorvel.json.invalid"), damaged[0]);
  EXPECT_EQ(*read_file(dir / "agent/quorvel.json.invalid.4"), damaged[3]);
}

TEST(Prefs, ACopyIsGivenUpWhenTheWriteAfterItFails) {
  const TempDir dir;
  const std::string damaged = R"({"model":"m",})";
  dir.write("quorvel.json", damaged);
  // This is the name of the temporary file, which contains the process id. A folder in its place
  // makes the write fail after the damaged file has been copied.
  const auto blocker = dir / ("quorvel.json." + std::to_string(::getpid()) + ".tmp");
  fs::create_directories(blocker);
  // The second attempt would show a copy left by the first, since it would have to move on to
  // ".invalid.2".
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_EQ(error_of(save_prefs(dir.path(), "de", nullopt)), "Is a directory");
  }
  EXPECT_THAT(entries(dir.path()), ElementsAre("quorvel.json", blocker.filename().native()));
  fs::remove(blocker);
  // With the way free, the same call keeps one copy, under the first name.
  EXPECT_TRUE(save_prefs(dir.path(), "de", nullopt));
  EXPECT_THAT(entries(dir.path()), ElementsAre("quorvel.json", "quorvel.json.invalid"));
  EXPECT_EQ(*read_file(dir / "quorvel.json.invalid"), damaged);
}

TEST(Prefs, ALinkStaysALinkAndItsTargetIsReplaced) {
  const TempDir dir;
  const auto target = dir.write("dotfiles/quorvel/settings.json", R"({"model":"m",})");
  fs::create_directories(dir / "agent");
  // The file is reached over two links, quorvel.json to chain to settings.json. The relative
  // target counts from the folder of the link, not from the working folder.
  fs::create_symlink("../dotfiles/quorvel/settings.json", dir / "agent/chain");
  fs::create_symlink("chain", dir / "agent/quorvel.json");
  EXPECT_EQ(*save_prefs(dir / "agent", "fr", nullopt), (Prefs{"fr", nullopt}));
  EXPECT_THAT(entries(dir / "agent"),
              ElementsAre("chain -> ../dotfiles/quorvel/settings.json", "quorvel.json -> chain"));
  // The copy of the damaged text lies beside the real file, not beside the link, and takes its
  // name from the real file.
  EXPECT_THAT(entries(dir / "dotfiles/quorvel"), ElementsAre("settings.json", "settings.json.invalid"));
  EXPECT_EQ(*read_file(target), "{\n  \"language\": \"fr\"\n}\n");
  EXPECT_EQ(*read_file(dir / "dotfiles/quorvel/settings.json.invalid"), R"({"model":"m",})");

  // A dangling link is written through, as a shell's redirection would, but no folder is made for it.
  fs::remove(target);
  EXPECT_TRUE(save_prefs(dir / "agent", "es", nullopt));
  EXPECT_EQ(*read_file(target), "{\n  \"language\": \"es\"\n}\n");
  fs::remove_all(dir / "dotfiles");
  EXPECT_EQ(error_of(save_prefs(dir / "agent", "tr", nullopt)), "No such file or directory");
  EXPECT_FALSE(fs::exists(dir / "dotfiles"));

  // Removing the link does not touch what it points to. The new one closes a loop, chain to
  // quorvel.json and back, which has to end in an error and leave both links in place.
  fs::remove(dir / "agent/chain");
  fs::create_symlink("quorvel.json", dir / "agent/chain");
  EXPECT_EQ(error_of(save_prefs(dir / "agent", "tr", nullopt)), "Too many levels of symbolic links");
  EXPECT_THAT(entries(dir / "agent"), ElementsAre("chain -> quorvel.json", "quorvel.json -> chain"));
}

TEST(Prefs, AFailureWritesNothing) {
  const TempDir dir;
  // Both arguments are wrong here, and the language is reported first. The spelling must match
  // exactly: "pt-BR" is accepted above.
  EXPECT_EQ(error_of(save_prefs(dir.path(), "pt-br", "manual")), "unsupported language: pt-br");
  EXPECT_EQ(error_of(save_prefs(dir.path(), "de", "manual")), "unsupported permission mode: manual");
  // The second call had a valid language, but it was not stored either: both values are checked
  // before the disk is touched, and not even an empty file is made.
  EXPECT_TRUE(fs::is_empty(dir.path()));
  EXPECT_EQ(error_of(save_prefs(dir.write("file", "") / "agent", "de", nullopt)), "Not a directory");
}

TEST(Prefs, AFileThatCannotBeReadIsLeftAsItIs) {
  const TempDir dir;
  // Folders stand where the two files belong, so reading them fails. That must not be taken for
  // damage, or they would be copied and replaced.
  fs::create_directories(dir / "agent/quorvel.json");
  fs::create_directories(dir / "agent/desktop.json");
  EXPECT_EQ(error_of(save_prefs(dir / "agent", "de", nullopt)), "Is a directory");
  EXPECT_EQ(error_of(add_recent_project(dir / "agent", "/a")), "Is a directory");
  EXPECT_THAT(entries(dir / "agent"), ElementsAre("desktop.json", "quorvel.json"));
  if (::geteuid() == 0) return;  // Permissions do not keep the superuser out.
  const auto file = dir.write("private/quorvel.json", R"({"model":"m"})");
  // The folder itself stays writable, so a new file could still be renamed over this one. The
  // refusal has to come from the failed read, because a replacement would lose the "model" value
  // unseen.
  fs::permissions(file, fs::perms::none);
  EXPECT_EQ(error_of(save_prefs(dir / "private", "de", nullopt)), "Permission denied");
  EXPECT_THAT(entries(dir / "private"), ElementsAre("quorvel.json"));
}

TEST(RecentProjects, KeepsTheNewestTwelveOnce) {
  const TempDir dir;
  // Fourteen calls bring thirteen names. After "m" the list holds m to b, with "a" pushed out as
  // the thirteenth; the second "k" then moves to the front and does not appear twice.
  for (const char name : std::string_view("abcdefghijklmk")) ASSERT_TRUE(add_recent_project(dir.path(), {name}));
  EXPECT_THAT(load_desktop_state(dir.path()), ElementsAre("k", "m", "l", "j", "i", "h", "g", "f", "e", "d", "c", "b"));
}

TEST(RecentProjects, AListThatDoesNotFitReadsAsEmptyAndIsKeptBeforeItIsReplaced) {
  const TempDir dir;
  // In turn: an entry that is not a string, a value that is not a list, the same key twice, and
  // text that breaks off.
  const std::vector<std::string> refused = {R"({"recent_projects":["/a",1]})", R"({"recent_projects":"/a"})",
                                            R"({"recent_projects":["/a"],"recent_projects":["/a"]})", "{"};
  for (const auto& text : refused) {
    const auto file = dir.write("desktop.json", text);
    EXPECT_THAT(*add_recent_project(dir.path(), "/é"), ElementsAre("/é")) << text;
    EXPECT_EQ(*read_file(file), "{\n  \"recent_projects\": [\n    \"/é\"\n  ]\n}\n");
  }
  EXPECT_EQ(*read_file(dir / "desktop.json.invalid"), refused[0]);
  EXPECT_EQ(*read_file(dir / "desktop.json.invalid.4"), refused[3]);
  // A sound object that merely lacks the list is not damage: it reads as empty, and no fifth copy
  // is made.
  dir.write("desktop.json", R"({"other":1})");
  EXPECT_THAT(*add_recent_project(dir.path(), "/b"), ElementsAre("/b"));
  EXPECT_FALSE(fs::exists(dir / "desktop.json.invalid.5"));
}

TEST(RecentProjects, ALinkStaysALink) {
  const TempDir dir;
  const auto target = dir.write("dotfiles/desktop.json", R"({"recent_projects":["/a"]})");
  fs::create_directories(dir / "agent");
  fs::create_symlink(target, dir / "agent/desktop.json");
  EXPECT_THAT(*add_recent_project(dir / "agent", "/b"), ElementsAre("/b", "/a"));
  EXPECT_TRUE(fs::is_symlink(dir / "agent/desktop.json"));
  EXPECT_THAT(load_desktop_state(dir / "agent"), ElementsAre("/b", "/a"));
  // Neither a copy nor a temporary file is left beside the target.
  EXPECT_THAT(entries(dir / "dotfiles"), ElementsAre("desktop.json"));
}

// Each call reads the list, adds its entry and writes the list back, so two calls that overlapped
// unguarded could drop an entry. Ten entries stay below the limit of twelve, so a shorter list can
// only mean a loss.
TEST(RecentProjects, AgentsThatStartTogetherLoseNoEntry) {
  const TempDir dir;
  {
    // The vector lives in its own block because a jthread joins when it is destroyed: the list is
    // read after the last call has returned.
    std::vector<std::jthread> starts;
    for (int i = 0; i < 10; ++i) {
      // The number is captured by value, since the loop changes it while the threads run.
      starts.emplace_back([&, i] { EXPECT_TRUE(add_recent_project(dir.path(), std::to_string(i))); });
    }
  }
  EXPECT_THAT(load_desktop_state(dir.path()), testing::SizeIs(10));
}

}  // namespace
}  // namespace quorvel

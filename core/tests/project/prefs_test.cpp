#include "project/prefs.h"

#include <thread>

#include <gmock/gmock.h>
#include <pwd.h>

#include "project/agent_dir.h"
#include "support/results.h"
#include "support/scoped_variable.h"
#include "support/temp_dir.h"

namespace quorvel {
namespace {

using std::nullopt;
using testing::ElementsAre;

TEST(AgentDir, ComesFromTheVariableThenHomeThenTheAccount) {
  const ScopedVariable variable("QUORVEL_CODING_AGENT_DIR", " relative");
  const ScopedVariable home("HOME", "/home/u");
  EXPECT_EQ(*resolve_agent_dir(), " relative");
  variable.set("");
  EXPECT_EQ(*resolve_agent_dir(), "/home/u/.quorvel/agent");
  home.set("");
  if (const passwd* account = ::getpwuid(::getuid())) {
    EXPECT_EQ(*resolve_agent_dir(), fs::path(account->pw_dir) / ".quorvel/agent");
  }
  EXPECT_EQ(default_agent_dir(nullopt, nullopt), nullopt);
}

TEST(Prefs, ARewriteSortsTheFileAndKeepsEveryOtherValue) {
  const TempDir dir;
  const auto file = dir.write("quorvel.json", R"({"zeta":{"b":[1e999,123456789012345678901234567890],"a":{}},)"
                                              R"("language":"EN","alpha":["\ud83d \u00e9",[]]})");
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
  EXPECT_EQ(*save_prefs(dir.path(), "pt-BR", nullopt), (Prefs{"pt-BR", "auto"}));
}

TEST(Prefs, AMissingOrDamagedFileStartsAfresh) {
  const TempDir dir;
  EXPECT_EQ(*save_prefs(dir / "new/agent", nullopt, nullopt), Prefs{});
  EXPECT_EQ(*read_file(dir / "new/agent/quorvel.json"), "{}\n");
  for (const char* text : {"[1]", R"({"language":"tr"} x)", "{\"language\":\"tr\",\"a\":\"\xFF\"}"}) {
    const auto file = dir.write("quorvel.json", text);
    EXPECT_EQ(load_prefs(dir.path()), Prefs{}) << text;
    EXPECT_TRUE(save_prefs(dir.path(), "de", nullopt));
    EXPECT_EQ(*read_file(file), "{\n  \"language\": \"de\"\n}\n");
  }
}

TEST(Prefs, AFailureWritesNothing) {
  const TempDir dir;
  EXPECT_EQ(error_of(save_prefs(dir.path(), "pt-br", "manual")), "unsupported language: pt-br");
  EXPECT_EQ(error_of(save_prefs(dir.path(), "de", "manual")), "unsupported permission mode: manual");
  EXPECT_TRUE(fs::is_empty(dir.path()));
  EXPECT_EQ(error_of(save_prefs(dir.write("file", "") / "agent", "de", nullopt)), "Not a directory");
}

TEST(RecentProjects, KeepsTheNewestTwelveOnce) {
  const TempDir dir;
  for (const char name : std::string_view("abcdefghijklmk")) ASSERT_TRUE(add_recent_project(dir.path(), {name}));
  EXPECT_THAT(load_desktop_state(dir.path()), ElementsAre("k", "m", "l", "j", "i", "h", "g", "f", "e", "d", "c", "b"));
}

TEST(RecentProjects, AListThatDoesNotFitReadsAsEmptyAndIsReplaced) {
  const TempDir dir;
  for (const char* text : {R"({"recent_projects":["/a",1]})", R"({"recent_projects":"/a"})", R"({"other":1})",
                           R"({"recent_projects":["/a"],"recent_projects":["/a"]})", "{"}) {
    const auto file = dir.write("desktop.json", text);
    EXPECT_THAT(*add_recent_project(dir.path(), "/é"), ElementsAre("/é")) << text;
    EXPECT_EQ(*read_file(file), "{\n  \"recent_projects\": [\n    \"/é\"\n  ]\n}\n");
  }
}

TEST(RecentProjects, AgentsThatStartTogetherLoseNoEntry) {
  const TempDir dir;
  {
    std::vector<std::jthread> starts;
    for (int i = 0; i < 10; ++i) {
      starts.emplace_back([&, i] { EXPECT_TRUE(add_recent_project(dir.path(), std::to_string(i))); });
    }
  }
  EXPECT_THAT(load_desktop_state(dir.path()), testing::SizeIs(10));
}

}  // namespace
}  // namespace quorvel

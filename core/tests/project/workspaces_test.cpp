/*
 * Checks how create_workspace_folder turns a free-form name into a new folder below "workspaces",
 * and what it reports when it cannot. Names are cleaned first and then numbered from 2 until one
 * is free, so the outcome depends on what the folder already holds.
 */
#include "project/workspaces.h"

#include <gmock/gmock.h>

#include "base/paths.h"
#include "support/repeat.h"
#include "support/results.h"
#include "support/temp_dir.h"

namespace quorvel {
namespace {

TEST(CreateWorkspace, MakesAnyNameOneFreeFolder) {
  const TempDir dir;
  // The rows share one folder and their order matters: the first three all come down to
  // "workspace" and take the next number. The last row shows that the limit of 64 counts
  // characters, not bytes.
  const std::pair<std::string, std::string> in_turn[] = {
      {"", "workspace"},
      {" . .. ", "workspace-2"},
      {"workspace", "workspace-3"},
      {"My Docs: Q1/Q2", "My Docs- Q1-Q2"},
      {"\ta\tb\u009F*\"<>?\\|\u3000", "a-b--------"},
      {"..hidden..", "hidden"},
      {"../../up", "-..-up"},
      {repeat("é", 100), repeat("é", 64)},
  };
  for (const auto& [name, folder] : in_turn) {
    const auto created = create_workspace_folder(dir / "agent", name);
    ASSERT_EQ(error_of(created), "");
    EXPECT_EQ(*created, dir / "agent/workspaces" / folder);
    EXPECT_TRUE(is_folder(*created));
  }
}

TEST(CreateWorkspace, SaysWhatWentWrong) {
  const TempDir dir;
  dir.write("blocked/workspaces", "");
  EXPECT_THAT(error_of(create_workspace_folder(dir / "blocked", "")),
              testing::StartsWith("could not create workspaces folder: "));

  const fs::path taken = dir.write("workspaces/a", "");
  // A link to nowhere seems absent to a check that follows it, yet the name is taken.
  fs::create_symlink("nowhere", dir / "workspaces/dangling");
  EXPECT_EQ(error_of(create_workspace_folder(dir.path(), "dangling")), "could not create workspace: File exists");

  // Hard links to one file occupy a-2 to a-9999 cheaply, which leaves 10000 as the last number
  // that is tried.
  for (int number = 2; number < 10000; ++number) {
    fs::create_hard_link(taken, taken.native() + "-" + std::to_string(number));
  }
  EXPECT_EQ(create_workspace_folder(dir.path(), "a")->filename(), "a-10000");
  EXPECT_EQ(error_of(create_workspace_folder(dir.path(), "a")), "too many workspaces with that name");
}

}  // namespace
}  // namespace quorvel

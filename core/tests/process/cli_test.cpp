/*
 * Checks which Node program and CLI script locate_cli picks, and which payloads
 * build_memory_invocation takes. The files are laid out in temporary folders, and the expectations
 * name exact paths or whole error texts.
 */
#include <gmock/gmock.h>

#include "process/cli_invocation.h"
#include "support/results.h"
#include "support/temp_dir.h"

namespace quorvel {
namespace {

using testing::FieldsAre;

TEST(LocateCli, PrefersTheOverridesThenTheBundledFilesThenTheSearchPath) {
  const TempDir dir;
  CliSearch search{.resource_dir = dir / "lib", .executable_dir = dir / "bin"};
  const fs::path bundled = dir.write("lib/cli/dist/bin.js", "");
  // No Node lies beside the executable yet, so the bare name is left for the search path.
  EXPECT_THAT(*locate_cli(search), FieldsAre("node", bundled));
  const fs::path bundled_node = dir.write("bin/quorvel-node", "");
  EXPECT_THAT(*locate_cli(search), FieldsAre(bundled_node, bundled));
  // An override for Node is taken without a look at the disk: no such file exists here.
  search.node = "untested";
  search.script = dir.write("own.js", "");
  EXPECT_THAT(*locate_cli(search), FieldsAre("untested", dir / "own.js"));
}

TEST(LocateCli, NamesTheOnePlaceItLookedIn) {
  const TempDir dir;
  dir.write("cli/dist/bin.js", "");
  // A folder is no script, and a bad override does not fall back to the bundled script written
  // above.
  EXPECT_EQ(error_of(locate_cli({.resource_dir = dir.path(), .script = "/"})),
            "the Quorvel CLI was not found (looked in: /)");
  EXPECT_EQ(error_of(locate_cli({.resource_dir = "/no\xFF"})),
            "the Quorvel CLI was not found (looked in: /no\uFFFD/cli/dist/bin.js)");
  EXPECT_EQ(error_of(locate_cli({})), "the Quorvel CLI was not found (looked in: )");
}

TEST(LocateCli, ARelativeOverrideCannotNameAFileOfTheProject) {
  const TempDir dir;
  // The results must be absolute, or they would name other files once the CLI runs in a different
  // folder.
  const fs::path script = fs::relative(dir.write("bin.js", ""));
  EXPECT_THAT(*locate_cli({.script = script, .node = "bin/node"}),
              FieldsAre(fs::current_path() / "bin/node", fs::current_path() / script));
}

TEST(MemoryInvocation, TakesOneObjectOfAtMost64KiBAsItStands) {
  const CliLocation cli{"node", "bin.js"};
  // Two characters, 65532 spaces and two more make 65536 bytes, exactly 64 KiB. One more space is
  // refused below.
  const std::string largest = " {" + std::string(65532, ' ') + "} ";
  EXPECT_EQ(build_memory_invocation(cli, "add", largest)->args.back(), largest);
  for (const std::string& payload : std::vector<std::string>{largest + ' ', "[]", "\"a\"", "1", "{}{}", ""}) {
    EXPECT_EQ(error_of(build_memory_invocation(cli, "add", payload)),
              "unsupported memory payload: not a JSON object of reasonable size");
  }
}

}  // namespace
}  // namespace quorvel

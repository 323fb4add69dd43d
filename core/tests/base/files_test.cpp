#include "base/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/results.h"
#include "support/temp_dir.h"

namespace quorvel {
namespace {

TEST(Files, ReadsOnlyRegularFilesAndOnlyUpToTheLimit) {
  const TempDir dir;
  const fs::path file = dir.write("file", "content");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);

  EXPECT_EQ(*read_file(file, 3), "con");
  EXPECT_FALSE(read_file(dir / "fifo"));
  EXPECT_FALSE(read_file(file.native() + '\0' + ".txt"));
  EXPECT_EQ(error_of(read_file(dir / "missing")), "No such file or directory");
}

TEST(Files, ReplacingKeepsPermissionsAndLeavesNoTemporaryFile) {
  const TempDir dir;
  const fs::path file = dir.write("file", "old");
  fs::permissions(file, fs::perms::owner_all);

  EXPECT_EQ(error_of(replace_file(file, dir / "tmp", "new")), "");
  EXPECT_EQ(*read_file(file), "new");
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_all);

  EXPECT_FALSE(replace_file(dir / "missing/file", dir / "tmp", "new"));
  EXPECT_FALSE(fs::exists(dir / "tmp"));
}

}  // namespace
}  // namespace quorvel

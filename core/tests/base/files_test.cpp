/*
 * Exercises the file helpers on real files in a temporary folder: bounded reading, replacement
 * through a temporary file, and appending that either completes or changes nothing.
 */
#include "base/files.h"

#include <csignal>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "support/results.h"
#include "support/temp_dir.h"

namespace quorvel {
namespace {

TEST(Files, ReadsOnlyRegularFilesAndOnlyUpToTheLimit) {
  const TempDir dir;
  const fs::path file = dir.write("file", "content");
  // An ordinary blocking open of a FIFO for reading waits for a writer.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);

  EXPECT_EQ(*read_file(file, 3), "con");
  EXPECT_FALSE(read_file(dir / "fifo"));
  // As a C string this path would end at the null byte and name the existing file.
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

TEST(Files, AppendingWithoutRoomLeavesTheFileAsItWas) {
  const TempDir dir;
  const fs::path file = dir.write("file", "old\n");
  const auto fd = open_regular_file(file, O_WRONLY | O_APPEND);
  rlimit usual{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &usual), 0);

  // Like a full disk, the limit lets the first bytes in.
  const rlimit tight{.rlim_cur = 10, .rlim_max = usual.rlim_max};
  // By default this signal ends the process; ignored, it lets the write fail with an error
  // instead.
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  ::setrlimit(RLIMIT_FSIZE, &tight);
  // The file holds 4 bytes, so 6 of these 14 fit. The 4-byte record after it fits only if those 6
  // were taken back.
  const Status too_long = append_whole(fd->get(), "a long record\n");
  const Status fitting = append_whole(fd->get(), "new\n");
  ::setrlimit(RLIMIT_FSIZE, &usual);
  std::signal(SIGXFSZ, handler);

  EXPECT_EQ(error_of(too_long), "File too large");
  EXPECT_EQ(error_of(fitting), "");
  EXPECT_EQ(*read_file(file), "old\nnew\n");
}

}  // namespace
}  // namespace quorvel

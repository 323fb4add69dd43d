/*
 * Swaps a file, then its folder, for a symbolic link after a first successful open, and expects
 * the same path to be refused.
 */
#include "base/paths.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace quorvel {
namespace {

TEST(CanonicalFile, IsNotReachedThroughALinkPutInAfterTheCheck) {
  const TempDir dir;
  const fs::path secret = dir.write("outside/file", "secret");
  const fs::path checked = dir.write("inside/file", "");
  EXPECT_TRUE(open_canonical_file(checked, O_RDONLY));

  fs::remove(checked);
  fs::create_symlink(secret, checked);
  EXPECT_FALSE(open_canonical_file(checked, O_RDONLY));

  // Now the link is in the middle of the path, where O_NOFOLLOW, which looks at the last
  // component, would not notice it.
  fs::remove_all(dir / "inside");
  fs::create_symlink("outside", dir / "inside");
  EXPECT_FALSE(open_canonical_file(checked, O_RDONLY));
  EXPECT_FALSE(remove_canonical_file(checked));
  EXPECT_TRUE(is_file(secret));
}

}  // namespace
}  // namespace quorvel

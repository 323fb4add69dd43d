#include "update/installer.h"

#include <gmock/gmock.h>

#include "base/environment.h"
#include "base/subprocess.h"
#include "support/results.h"
#include "support/scoped_variable.h"
#include "support/temp_dir.h"

namespace quorvel {
namespace {

TEST(Installer, KeepsADebWithUnmetDependenciesFromBeingUnpacked) {
  const TempDir dir;
  for (const char* tool : {"bin/dpkg", "bin/pkexec"}) {
    fs::permissions(dir.write(tool, "#!/bin/sh\necho reached >&2; exit 1\n"), fs::perms::owner_all);
  }
  const auto install = [&](const std::string& depends) {
    dir.write("tree/DEBIAN/control", "Package: x\nVersion: 2\nArchitecture: all\nDepends: " + depends + "\n");
    EXPECT_TRUE(run_program({"dpkg-deb", {"--nocheck", "--build", dir / "tree", dir / "x.deb"}})->succeeded());
    const ScopedVariable path("PATH", ((dir / "bin").native() + ":" + *environment_bytes("PATH")).c_str());
    return error_of(install_package({BundleKind::Deb, ""}, *read_file(dir / "x.deb")));
  };
  EXPECT_EQ(install("libc6 (>= 2), no-such-package | dpkg"), "the package was not installed: reached");
  EXPECT_THAT(install("dpkg, libc6 (>= 99)"), testing::ContainsRegex("lacks what it needs.*libc6 \\(>= 99\\)"));
}

}  // namespace
}  // namespace quorvel

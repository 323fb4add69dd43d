/*
 * Checks what `install_package` refuses, and what a refusal or a success leaves on disk. The
 * AppImage test feeds it altered copies of `/bin/true` along with other unsuitable packages, and
 * then one unaltered program that must replace the image. The Debian test builds small packages
 * with `dpkg-deb` and puts its own `dpkg` and `pkexec` first on `PATH`, so the error text tells
 * whether the installer got as far as running them. Both work in a temporary directory.
 */
#include "update/installer.h"

#include <gmock/gmock.h>

#include "base/environment.h"
#include "base/subprocess.h"
#include "support/results.h"
#include "support/scoped_variable.h"
#include "support/temp_dir.h"

namespace quorvel {
namespace {

using namespace std::literals;

/// A program of this computer's processor with bytes of its header replaced, at offsets 4 (word size), 5 (byte order),
/// 16 (type), 18 (machine) and 24 (entry point).
std::string program_with(std::initializer_list<std::pair<std::size_t, std::string_view>> changes) {
  // The replacements keep the file's length, because each one overwrites as many bytes as it
  // brings. Only the named header fields differ from a program that runs here.
  std::string program = *read_file("/bin/true");
  for (const auto& [offset, bytes] : changes) program.replace(offset, bytes.size(), bytes);
  return program;
}

TEST(Installer, ReplacesTheAppImageOnlyWithAProgramForThisProcessor) {
  const TempDir dir;
  const auto deb = dir / "x.deb";
  dir.write("tree/DEBIAN/control", "Package: x\nVersion: 2\nArchitecture: arm64\n");
  ASSERT_TRUE(run_program({"dpkg-deb", {"--nocheck", "--build", dir / "tree", deb}})->succeeded());
  const std::string not_an_app_image = "the package is not an AppImage";
  const std::string other_processor = "the package is built for another processor than this computer's";
  // The `sv` suffix keeps zero bytes inside a literal. Without it, "\xB7\x00" would end at its
  // first zero and replace one byte instead of two, and the entry point of eight zeros would
  // replace nothing.
  const std::vector<std::pair<std::string, std::string>> refused = {
      {program_with({{18, "\xB7\x00"sv}}), other_processor},                                   // aarch64
      {program_with({{4, "\x01"}, {18, "\x03\x00"sv}}), other_processor},                      // i386
      {program_with({{5, "\x02"}, {16, "\x00\x02"sv}, {18, "\x00\x16"sv}}), other_processor},  // s390x
      {program_with({{16, "\x01\x00"sv}}), not_an_app_image},                                  // a relocatable object
      {program_with({{16, "\x04\x00"sv}}), not_an_app_image},                                  // a core dump
      {program_with({{24, "\0\0\0\0\0\0\0\0"sv}}), not_an_app_image},                          // a shared library
      {read_file("/bin/true")->substr(0, 40), not_an_app_image},
      {*read_file(deb), not_an_app_image},
      {"#!/bin/sh\necho hello\n", not_an_app_image},
      {"", not_an_app_image},
  };
  const auto image = dir.write("app/Quorvel.AppImage", "the running version");
  fs::permissions(image, fs::perms::owner_all);
  for (const auto& [package, refusal] : refused) {
    // Only the first 24 bytes of a package label a failure, as some of these packages are whole
    // binaries.
    EXPECT_EQ(error_of(install_package({BundleKind::AppImage, image}, package)), refusal) << package.substr(0, 24);
    EXPECT_EQ(*read_file(image), "the running version");
    // One entry in the directory means that a refused package left no temporary file beside the
    // image.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "app"), {}), 1);
  }
  const std::string program = *read_file("/bin/true");
  EXPECT_EQ(error_of(install_package({BundleKind::AppImage, image}, program)), "");
  EXPECT_EQ(*read_file(image), program);
  // The image got these permissions before the loop. The new program must carry them too, or it
  // could not be started.
  EXPECT_EQ(fs::status(image).permissions(), fs::perms::owner_all);
}

TEST(Installer, KeepsADebWithUnmetDependenciesFromBeingUnpacked) {
  const TempDir dir;
  // Both scripts print `reached` and fail, so nothing is ever unpacked, and that word in the error
  // shows that the dependency check let the package through.
  for (const char* tool : {"bin/dpkg", "bin/pkexec"}) {
    fs::permissions(dir.write(tool, "#!/bin/sh\necho reached >&2; exit 1\n"), fs::perms::owner_all);
  }
  const auto install = [&](const std::string& depends) {
    dir.write("tree/DEBIAN/control", "Package: x\nVersion: 2\nArchitecture: all\nDepends: " + depends + "\n");
    EXPECT_TRUE(run_program({"dpkg-deb", {"--nocheck", "--build", dir / "tree", dir / "x.deb"}})->succeeded());
    // The old `PATH` stays behind the scripts' directory, so tools other than these two are still
    // found.
    const ScopedVariable path("PATH", ((dir / "bin").native() + ":" + *environment_bytes("PATH")).c_str());
    return error_of(install_package({BundleKind::Deb, ""}, *read_file(dir / "x.deb")));
  };
  // One alternative of a group is enough: `no-such-package | dpkg` is met by `dpkg`. In the next
  // case `dpkg` is met but `libc6 (>= 99)` is not, and the error must name the unmet part.
  EXPECT_EQ(install("libc6 (>= 2), no-such-package | dpkg"), "the package was not installed: reached");
  EXPECT_THAT(install("dpkg, libc6 (>= 99)"), testing::ContainsRegex("lacks what it needs.*libc6 \\(>= 99\\)"));
}

}  // namespace
}  // namespace quorvel

/*
 * Tests `verify_package` against signatures made by the installed `minisign` program. Each
 * `Signer` owns a key pair in its own temporary directory, so a second instance stands for a
 * foreign key. A package passes only when its bytes, the key and the version in the trusted
 * comment all fit, and each way to fail has its own message.
 */
#include "update/signature.h"

#include <gtest/gtest.h>

#include "base/subprocess.h"
#include "support/results.h"
#include "support/temp_dir.h"

namespace quorvel {
namespace {

/// A fresh key pair of the real minisign.
class Signer {
 public:
  // `-W` makes a key without a password, so no prompt holds up the test.
  Signer() { run("minisign", {"-G", "-W", "-p", "key.pub", "-s", "key"}); }

  // The whole key file is encoded, its comment line included, and `-w0` keeps the result on one
  // line.
  std::string public_key() const { return run("base64", {"-w0", "key.pub"}); }

  // Each call overwrites the package and its signature file. The signature is returned as a
  // string, so earlier ones stay usable.
  std::string sign(std::string_view package, const std::string& comment, const char* mode = "-S") const {
    dir_.write("package", package);
    run("minisign", {mode, "-s", "key", "-t", comment, "-m", "package"});
    return *read_file(dir_ / "package.minisig");
  }

 private:
  std::string run(const char* program, std::vector<std::string> args) const {
    return run_program({program, std::move(args), {}, dir_.path()})->output;
  }

  TempDir dir_;
};

TEST(Signature, AcceptsOnlyTheseBytesAsThisVersionFromThisKey) {
  const Signer maker;
  const auto check = [&](std::string_view package, const std::string& signature) {
    return error_of(verify_package(package, signature, maker.public_key(), "2.0.0"));
  };
  // The version is one of the tab-separated fields of the trusted comment. It must match a whole
  // field, which is why `oldversion:2.0.0` is refused below.
  const std::string good = maker.sign("package", "file:a\tversion:2.0.0");
  EXPECT_EQ(check("package", good), "");
  // `-Sl` signs in minisign's legacy format, which must be accepted as well.
  EXPECT_EQ(check("package", maker.sign("package", "version:2.0.0", "-Sl")), "");

  EXPECT_EQ(check("pbckage", good), "the package does not match its signature");
  EXPECT_EQ(check("package", Signer().sign("package", "version:2.0.0")), "the package was signed with another key");
  for (const char* comment : {"version:1.0.0", "version:2.0.0-rc.1", "oldversion:2.0.0", "none"}) {
    EXPECT_EQ(check("package", maker.sign("package", comment)), "the package was not signed as version 2.0.0");
  }
  std::string edited = maker.sign("package", "version:1.0.0");
  // Swaps nine characters for nine, turning `version:1.0.0` into `version:2.0.0`. The version now
  // fits, so only the signature over the comment can reveal the change.
  edited.replace(edited.find("version:1"), 9, "version:2");
  EXPECT_EQ(check("package", edited), "the signature's trusted comment was changed");
  EXPECT_EQ(check("package", good.substr(0, good.size() - 9)), "the package's signature is malformed");
  EXPECT_EQ(error_of(verify_package("package", good, "", "2.0.0")),
            "the update key of this build is not a minisign public key");
}

}  // namespace
}  // namespace quorvel

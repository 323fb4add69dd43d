// The start of every native test program. The git that tests run, and that the code under test runs, gets repositories
// and settings of the tests' own, as in git's own test suite: run from a hook, a test would otherwise act on the hook's
// repository, which git hands down in GIT_DIR and GIT_INDEX_FILE, under the `git -c` settings of GIT_CONFIG_PARAMETERS.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <unistd.h>

namespace {

void give_git_its_own_world() {
  std::vector<std::string> inherited;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string_view entry = *variable;
    if (entry.starts_with("GIT_")) inherited.emplace_back(entry.substr(0, entry.find('=')));
  }
  for (const std::string& name : inherited) ::unsetenv(name.c_str());

  // No settings of the machine or the user; XDG_CONFIG_HOME also holds the user's own ignore and attributes files.
  ::setenv("GIT_CONFIG_NOSYSTEM", "1", 1);
  ::setenv("GIT_CONFIG_GLOBAL", "/dev/null", 1);
  ::setenv("XDG_CONFIG_HOME", "/dev/null", 1);
  // A test's repository lies in a temporary folder, and a repository above it is none of its business.
  ::setenv("GIT_CEILING_DIRECTORIES", std::filesystem::canonical(std::filesystem::temp_directory_path()).c_str(), 1);
  for (const char* role : {"AUTHOR", "COMMITTER"}) {
    const std::string prefix = std::string("GIT_") + role;
    ::setenv((prefix + "_NAME").c_str(), "Test", 1);
    ::setenv((prefix + "_EMAIL").c_str(), "test@example.com", 1);
    ::setenv((prefix + "_DATE").c_str(), "@1112911993 +0000", 1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  give_git_its_own_world();
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}

#pragma once

#include <gmock/gmock.h>

#include "base/files.h"
#include "base/runtime.h"
#include "base/text.h"
#include "support/scoped_variable.h"
#include "support/temp_dir.h"

namespace quorvel {

using namespace std::chrono_literals;

/// A limit that a correct run never reaches.
inline constexpr Duration kNever = 1h;

/// Children are real shells, and so is the CLI: `set_cli` writes its script.
class ChildTest : public testing::Test {
 protected:
  /// Runs the test's body as a task, and then waits until every child has been reaped and every pipe closed.
  template <typename Body>
  void run(Body body) {
    // The first timer opens descriptors that the runtime keeps.
    runtime_.block_on(sleep_for(0ms));
    const auto descriptors = count_open_descriptors();
    runtime_.block_on(body());
    runtime_.block_on(until([&] { return count_open_descriptors() <= descriptors; }));
    runtime_.block_on(sleep_for(1ms));
  }

  template <typename Condition>
  static awaitable<void> until(Condition holds) {
    for (int attempt = 0; attempt < 15'000 && !holds(); ++attempt) co_await sleep_for(2ms);
    EXPECT_TRUE(holds()) << "gave up waiting";
  }

  awaitable<void> until_file(const char* name) {
    co_await until([&] { return fs::exists(dir_ / name); });
  }

  void set_cli(std::string_view script) { dir_.write("cli", script); }

  /// The process id that a child wrote, with a line feed, to the file `name`; empty until it is there whole.
  std::string written_id(const char* name) const {
    const auto pid = read_file(dir_ / name);
    return pid && pid->ends_with('\n') ? std::string(trim(*pid)) : "";
  }

  /// Neither gone nor a zombie that nobody has reaped yet.
  static bool is_running(const std::string& pid) {
    const auto stat = read_file("/proc/" + pid + "/stat");
    return stat && stat->substr(stat->rfind(')') + 2, 1) != "Z";
  }

  TempDir dir_;
  ScopedVariable node_{"QUORVEL_NODE", "sh"};
  ScopedVariable cli_{"QUORVEL_CLI", (dir_ / "cli").c_str()};
  ScopedVariable language_{"QUORVEL_LANG", nullptr};
  Runtime runtime_;

 private:
  static std::ptrdiff_t count_open_descriptors() { return std::distance(fs::directory_iterator("/proc/self/fd"), {}); }
};

}  // namespace quorvel

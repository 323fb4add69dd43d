#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace quorvel {

/// Ends the run, and has libFuzzer keep the input, when a promise of the code under test is broken.
inline void require(bool holds, const char* promise) {
  if (holds) return;
  std::fprintf(stderr, "broken promise: %s\n", promise);
  std::abort();
}

/// Each fuzzer defines this.
void fuzz(std::string_view input);

}  // namespace quorvel

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
  quorvel::fuzz({data, size});
  return 0;
}

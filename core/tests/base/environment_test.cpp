/*
 * Pins down which texts switch a flag off, whatever their case or surrounding white space; near
 * misses such as "n" leave it on.
 */
#include "base/environment.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(Environment, AFlagIsOnUnlessItSaysNo) {
  for (const char* on : {"1", "yes", "true", "on", "00", "n"}) EXPECT_TRUE(is_truthy_flag(on)) << on;
  for (const char* off : {"", " \u00A0", "0", "No", " Off ", "FALSE"}) EXPECT_FALSE(is_truthy_flag(off)) << off;
  EXPECT_FALSE(is_truthy_flag(std::nullopt));
}

}  // namespace
}  // namespace quorvel

/*
 * Joins `count` copies of a text; zero copies give an empty string.
 */
#pragma once

#include <string>
#include <string_view>

namespace quorvel {

inline std::string repeat(std::string_view text, std::size_t count) {
  std::string repeated;
  for (; count > 0; --count) repeated += text;
  return repeated;
}

}  // namespace quorvel

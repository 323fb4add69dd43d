#pragma once

#include "base/result.h"

namespace quorvel {

/// Lets a test compare with an error text, and shows the text when success was expected.
template <typename T>
std::string error_of(const Result<T>& result) {
  return result ? "" : result.error().text;
}

}  // namespace quorvel

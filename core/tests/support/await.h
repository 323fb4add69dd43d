#pragma once

#include <optional>

#include "base/runtime.h"

namespace quorvel {

/// Blocks the test's thread on a task and answers its value.
template <typename T>
T await(Runtime& runtime, awaitable<T> task) {
  std::optional<T> value;
  runtime.block_on([](awaitable<T> same, std::optional<T>& out) -> awaitable<void> {
    out.emplace(co_await std::move(same));
  }(std::move(task), value));
  return std::move(*value);
}

}  // namespace quorvel

#pragma once

#include <functional>
#include <string>

#include "base/json.h"
#include "base/result.h"

namespace quorvel {

/// What the page's call resolves with, or the text it is rejected with.
using Answer = Result<OrderedJson>;

struct CommandCall {
  std::string name;
  /// A JSON text that nothing has checked yet.
  std::string arguments;
  /// To be called at most once, from any thread.
  std::function<void(const Answer&)> reply;
};

}  // namespace quorvel

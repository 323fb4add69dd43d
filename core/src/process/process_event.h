#pragma once

#include <optional>
#include <string>

namespace quorvel {

struct ExitInfo {
  /// The end of the child's standard error, as trimmed and valid text.
  std::string stderr;
  /// None after a signal, our own kill included.
  std::optional<int> code;
};

struct ProcessEvent {
  enum class Kind {
    /// `data` is one JSON value, exactly as the child wrote it.
    Line,
    /// `data` says why a record was dropped.
    Invalid,
    /// `data` and `code` are the child's ExitInfo.
    Exit,
  };

  Kind kind;
  /// Always valid UTF-8.
  std::string data;
  std::optional<int> code = {};

  bool operator==(const ProcessEvent&) const = default;
};

}  // namespace quorvel

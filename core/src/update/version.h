#pragma once

#include <compare>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace quorvel {

/// A semantic version. Ordered by major, minor, patch and pre-release, and as a last resort by build metadata.
class Version {
 public:
  static Result<Version> parse(std::string_view text);

  std::weak_ordering operator<=>(const Version& other) const;

 private:
  using Identifiers = std::vector<std::string>;

  Identifiers numbers_;
  Identifiers pre_release_;
  Identifiers build_;
};

}  // namespace quorvel

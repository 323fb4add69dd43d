#pragma once

#include <string_view>

#include "base/result.h"
#include "update/bundle.h"

namespace quorvel {

/// Installs a package that has been verified, the way the bundle's kind requires. Blocks, for as long as the user takes
/// to answer the request for rights. After a failure the installed application is as it was.
Status install_package(const Bundle& bundle, std::string_view package);

}  // namespace quorvel

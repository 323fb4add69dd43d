#pragma once

#include <string_view>

#include "base/result.h"

namespace quorvel {

/// Trust boundary: succeeds only when the holder of the key signed exactly these bytes as exactly this version.
/// `signature` is the text of a .minisig file; `public_key` is the Base64 text of a minisign public key file.
Status verify_package(std::string_view package, std::string_view signature, std::string_view public_key,
                      std::string_view version);

}  // namespace quorvel

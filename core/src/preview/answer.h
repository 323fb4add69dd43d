#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/files.h"
#include "preview/response.h"

namespace quorvel {

/// All that is to be sent for one request: `bytes`, then `length` bytes of `file` from `offset`.
struct Answer {
  std::string bytes;
  UniqueFd file;
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
};

Answer error_answer(std::uint16_t code, const Headers& extra = {}, bool with_body = true);

/// The answer of the server for the canonical folder `root` on `port` to one request head. Blocking.
Answer answer_request(const fs::path& root, std::uint16_t port, std::string_view head);

}  // namespace quorvel

/*
 * Words an `errno` value through the generic category, whose codes are `errno` values.
 */
#include "base/result.h"

#include <system_error>

namespace quorvel {

Error os_error(int code) {
  return {std::generic_category().message(code)};
}

}  // namespace quorvel

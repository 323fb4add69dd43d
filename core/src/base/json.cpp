/*
 * Serialises JSON on one line, replacing invalid UTF-8 instead of throwing.
 */
#include "base/json.h"

namespace quorvel {

std::string to_json_text(const OrderedJson& value) {
  return value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace quorvel

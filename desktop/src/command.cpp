#include "command.h"

namespace quorvel {

ArgumentReader::ArgumentReader(const CommandCall& call) : command_(call.name), arguments_(parse_json(call.arguments)) {}

std::string ArgumentReader::read(Text key) {
  if (Json* value = find(key.name); value != nullptr && value->is_string()) {
    return std::move(value->get_ref<std::string&>());
  }
  refuse(key.name, "a string");
  return {};
}

std::uint64_t ArgumentReader::read(Integer key) {
  if (const Json* value = find(key.name); value != nullptr && value->is_number_unsigned()) {
    return value->get<std::uint64_t>();
  }
  refuse(key.name, "an unsigned integer");
  return 0;
}

std::optional<std::string> ArgumentReader::read(OptionalText key) {
  const Json* value = find(key.name);
  if (arguments_ && (value == nullptr || value->is_null())) return std::nullopt;
  return read(Text{key.name});
}

Json* ArgumentReader::find(const char* key) {
  return arguments_ && arguments_->contains(key) ? &arguments_->at(key) : nullptr;
}

void ArgumentReader::refuse(const char* key, const char* expected) {
  if (failure_) return;
  // The cause names the type and never the value, which may be a provider key.
  const Json* value = find(key);
  const std::string cause = !arguments_ ? arguments_.error().text
                            : value == nullptr
                                ? "command " + command_ + " missing required key " + key
                                : std::string("invalid type: ") + value->type_name() + ", expected " + expected;
  failure_ = Error{"invalid args `" + std::string(key) + "` for command `" + command_ + "`: " + cause};
}

}  // namespace quorvel

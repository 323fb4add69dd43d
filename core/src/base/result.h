#pragma once

#include <string>
#include <utility>
#include <variant>

namespace quorvel {

/// Why something failed, in the words the user will read.
struct Error {
  std::string text;
};

/// The operating system's own description of an `errno` value.
Error os_error(int code);

/// A value or an Error. Asking for the one it does not hold is a programming mistake and throws.
template <typename T>
class [[nodiscard]] Result {
 public:
  /// Holds a default value. Asio needs this of whatever a spawned coroutine returns.
  Result() = default;
  Result(Error error) : content_(std::in_place_index<1>, std::move(error)) {}
  template <typename Value = T, typename = std::enable_if_t<std::is_convertible_v<Value, T> &&
                                                            !std::is_same_v<std::remove_cvref_t<Value>, Result> &&
                                                            !std::is_same_v<std::remove_cvref_t<Value>, Error>>>
  Result(Value&& value) : content_(std::in_place_index<0>, std::forward<Value>(value)) {}

  bool ok() const { return content_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& operator*() & { return std::get<0>(content_); }
  const T& operator*() const& { return std::get<0>(content_); }
  T&& operator*() && { return std::get<0>(std::move(content_)); }
  T* operator->() { return &**this; }
  const T* operator->() const { return &**this; }

  const Error& error() const { return std::get<1>(content_); }

 private:
  std::variant<T, Error> content_;
};

/// The result of work that yields no value: `return {};` is success.
using Status = Result<std::monostate>;

}  // namespace quorvel

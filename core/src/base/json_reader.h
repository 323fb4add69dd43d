#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/result.h"

namespace quorvel {

/// Walks a text token by token and accepts exactly the JSON grammar in UTF-8. The libraries do not: they refuse
/// `"\ud83d"`, which JavaScript writes whenever it cuts a text inside an emoji, and `1e999`, and one of them takes a
/// byte-order mark. Nothing recurses, so any nesting is safe. The text must outlive the reader and its tokens.
class JsonReader {
 public:
  enum class Kind { BeginObject, BeginArray, EndContainer, Key, String, Number, Literal, EndOfText, Fault };

  struct Token {
    Kind kind;
    /// As it stands in the text, quotation marks included.
    std::string_view text;

    bool opens() const { return kind == Kind::BeginObject || kind == Kind::BeginArray; }
    bool is_last() const { return kind == Kind::EndOfText || kind == Kind::Fault; }
  };

  explicit JsonReader(std::string_view text) : text_(text) {}

  /// Must not be called again after a token that `is_last`.
  Token next();

  /// How many containers are open after the latest token.
  std::size_t depth() const { return closers_.size(); }

  /// After a Fault: what is wrong, with line and column. It never quotes the text, which may be a secret.
  Error fault() const;

 private:
  enum class Expected { Value, FirstEntry, Colon, Separator };

  Token read_entry();
  Token read_value();
  Token read_string(Kind kind);
  Token read_number();
  Token take(Kind kind, std::size_t size);
  Token fail(const char* problem);
  /// NUL at the end of the text, which is as wrong as a real NUL wherever a byte is needed.
  char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
  bool skip_one_of(std::string_view bytes);
  bool skip_digits();
  void skip_white_space();

  std::string_view text_;
  std::size_t at_ = 0;
  /// The closing bracket of each open container.
  std::string closers_;
  Expected expected_ = Expected::Value;
  const char* problem_ = "";
};

}  // namespace quorvel

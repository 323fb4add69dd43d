/*
 * Splits JSON text into tokens without building a value. Each call is one step of a state machine:
 * one field holds what may follow, and a string of closing brackets stands in for a call stack.
 * The reading helpers advance a shared position, and a failure leaves it at the problem, from
 * where the line and column are worked out on request.
 */
#include "base/json_reader.h"

#include <algorithm>

#include "base/json_string.h"
#include "base/text.h"

namespace quorvel {

JsonReader::Token JsonReader::next() {
  skip_white_space();
  if (expected_ == Expected::Value) return read_value();
  if (expected_ == Expected::Colon) {
    if (!skip_one_of(":")) return fail("expected a colon");
    skip_white_space();
    return read_value();
  }
  if (closers_.empty()) return at_ == text_.size() ? take(Kind::EndOfText, 0) : fail("trailing characters");
  if (peek() == closers_.back()) {
    closers_.pop_back();
    expected_ = Expected::Separator;
    return take(Kind::EndContainer, 1);
  }
  if (expected_ == Expected::Separator) {
    if (!skip_one_of(",")) return fail("expected a comma or a closing bracket");
    skip_white_space();
  }
  // After a comma a closing bracket is no longer accepted, so [1,] fails here for want of a value,
  // while [] was closed above.
  return read_entry();
}

Error JsonReader::fault() const {
  const std::string_view before = text_.substr(0, at_);
  const auto line = 1 + std::count(before.begin(), before.end(), '\n');
  const std::size_t line_start = line == 1 ? 0 : before.rfind('\n') + 1;
  return {std::string(at_ == text_.size() ? "unexpected end" : problem_) + " at line " + std::to_string(line) +
          ", column " + std::to_string(at_ - line_start + 1)};
}

JsonReader::Token JsonReader::read_entry() {
  if (closers_.back() == ']') return read_value();
  expected_ = Expected::Colon;
  return peek() == '"' ? read_string(Kind::Key) : fail("expected a key");
}

JsonReader::Token JsonReader::read_value() {
  const char first = peek();
  if (first == '{' || first == '[') {
    closers_ += first == '{' ? '}' : ']';
    expected_ = Expected::FirstEntry;
    return take(first == '{' ? Kind::BeginObject : Kind::BeginArray, 1);
  }
  expected_ = Expected::Separator;
  if (first == '"') return read_string(Kind::String);
  if (first == '-' || (first >= '0' && first <= '9')) return read_number();
  for (const std::string_view literal : {"true", "false", "null"}) {
    if (text_.substr(at_).starts_with(literal)) return take(Kind::Literal, literal.size());
  }
  return fail("expected a value");
}

JsonReader::Token JsonReader::read_string(Kind kind) {
  const std::size_t start = at_++;
  bool is_ascii = true;
  for (;;) {
    at_ += count_plain_ascii(text_.substr(at_));
    if (static_cast<unsigned char>(peek()) >= 0x80) {
      is_ascii = false;
      at_ += count_plain_bytes(text_.substr(at_));
    }
    if (skip_one_of("\"")) break;
    // At the end of the text peek() gives NUL, which lands here too; fault() then says "unexpected
    // end" instead.
    if (!skip_one_of("\\")) return fail("control character in a string");
    if (skip_one_of("\"n\\trbf/")) continue;
    if (!skip_one_of("u")) return fail("invalid escape");
    // Only the digits are checked, so half of a surrogate pair passes.
    for (int digit = 0; digit < 4; ++digit) {
      if (!skip_one_of("0123456789abcdefABCDEF")) return fail("invalid escape");
    }
  }
  const std::string_view token = text_.substr(start, at_ - start);
  if (is_ascii || is_valid_utf8(token)) return {kind, token};
  // Back to the opening quotation mark, since the check covers the whole token and does not tell
  // where it broke.
  at_ = start;
  return fail("invalid UTF-8 in a string");
}

JsonReader::Token JsonReader::read_number() {
  const std::size_t start = at_;
  skip_one_of("-");
  // A leading zero ends the whole part: 01 yields the number 0, and the next call fails on the 1.
  bool valid = skip_one_of("0") || skip_digits();
  if (valid && skip_one_of(".")) valid = skip_digits();
  if (valid && skip_one_of("eE")) {
    skip_one_of("+-");
    valid = skip_digits();
  }
  return valid ? Token{Kind::Number, text_.substr(start, at_ - start)} : fail("invalid number");
}

JsonReader::Token JsonReader::take(Kind kind, std::size_t size) {
  at_ += size;
  return {kind, text_.substr(at_ - size, size)};
}

JsonReader::Token JsonReader::fail(const char* problem) {
  problem_ = problem;
  return {Kind::Fault, {}};
}

bool JsonReader::skip_one_of(std::string_view bytes) {
  // None of the sets passed in holds a NUL, so the position never moves past the end.
  const bool found = std::find(bytes.begin(), bytes.end(), peek()) != bytes.end();
  if (found) ++at_;
  return found;
}

bool JsonReader::skip_digits() {
  const std::size_t start = at_;
  while (peek() >= '0' && peek() <= '9') ++at_;
  return at_ > start;
}

void JsonReader::skip_white_space() {
  while (peek() <= ' ' && skip_one_of(" \t\r\n")) {
  }
}

}  // namespace quorvel

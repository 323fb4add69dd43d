/*
 * Parses semantic versions into lists of identifiers and orders them. `parse` cuts off the
 * suffixes, splits the parts at dots and validates them; the comparison relies on that validation,
 * since it ranks numbers by their length.
 */
#include "update/version.h"

#include <algorithm>

namespace quorvel {
namespace {

// Empty text passes as a number here; `is_unpadded_identifier` is what refuses it.
bool is_number(std::string_view identifier) {
  return identifier.find_first_not_of("0123456789") == identifier.npos;
}

bool is_identifier(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
  });
}

bool is_unpadded_identifier(std::string_view text) {
  return is_identifier(text) && !(is_number(text) && text.size() > 1 && text[0] == '0');
}

std::vector<std::string> split_at_dots(std::string_view text) {
  // Starting with one piece keeps empty identifiers visible: "1.0.0-" yields one empty pre-release
  // identifier, which `parse` then refuses.
  std::vector<std::string> pieces(1);
  for (const char c : text) {
    if (c == '.') {
      pieces.emplace_back();
    } else {
      pieces.back() += c;
    }
  }
  return pieces;
}

/// Removes the first `mark` and all after it from `text`, and answers the identifiers that followed it.
std::vector<std::string> take_suffix(std::string_view& text, char mark) {
  const std::size_t position = text.find(mark);
  if (position == text.npos) return {};
  auto identifiers = split_at_dots(text.substr(position + 1));
  text = text.substr(0, position);
  return identifiers;
}

/// Numbers rank below words, and are compared as text so that none is too large.
std::weak_ordering compare_identifier(const std::string& a, const std::string& b) {
  // False orders before true, hence the swapped operands: a number against a word gives less.
  if (is_number(a) != is_number(b)) return is_number(b) <=> is_number(a);
  // Without leading zeros the longer number is the larger, so 9 ranks below 10.
  if (is_number(a) && a.size() != b.size()) return a.size() <=> b.size();
  return a <=> b;
}

std::weak_ordering compare(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  // A list that is a prefix of the other ranks lower: `rc` comes before `rc.1`.
  return std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end(), compare_identifier);
}

}  // namespace

Result<Version> Version::parse(std::string_view text) {
  Version version;
  // Build metadata goes first because it may contain a hyphen: in 1.0.0+a-b, the `b` is no
  // pre-release.
  version.build_ = take_suffix(text, '+');
  version.pre_release_ = take_suffix(text, '-');
  version.numbers_ = split_at_dots(text);
  const auto all = [](const Identifiers& identifiers, auto test) {
    return std::all_of(identifiers.begin(), identifiers.end(), test);
  };
  const bool valid = version.numbers_.size() == 3 && all(version.numbers_, is_number) &&
                     all(version.numbers_, is_unpadded_identifier) &&
                     all(version.pre_release_, is_unpadded_identifier) && all(version.build_, is_identifier);
  if (!valid) return Error{"not a semantic version"};
  return version;
}

std::weak_ordering Version::operator<=>(const Version& other) const {
  if (const auto order = compare(numbers_, other.numbers_); std::is_neq(order)) return order;
  // An empty pre-release ranks higher: 1.0.0 comes after 1.0.0-rc.1.
  if (pre_release_.empty() != other.pre_release_.empty()) return pre_release_.empty() <=> other.pre_release_.empty();
  if (const auto order = compare(pre_release_, other.pre_release_); std::is_neq(order)) return order;
  return compare(build_, other.build_);
}

}  // namespace quorvel

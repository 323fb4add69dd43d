#include "base/json_text.h"

#include <map>
#include <vector>

#include "base/json_reader.h"
#include "base/json_string.h"

namespace quorvel {
namespace {

using Kind = JsonReader::Kind;

/// Indentation grows with the square of the depth, so what lies deeper is written compactly.
constexpr std::size_t kMaxIndentedDepth = 128;

/// A key or a value. The nodes of a text lie in one list, each container followed by its content.
struct Node {
  JsonReader::Token token;
  /// The index after its content.
  std::size_t end;
};

Result<std::vector<Node>> read_nodes(std::string_view text) {
  std::vector<Node> nodes;
  std::vector<std::size_t> open;
  for (JsonReader reader(text);;) {
    const auto token = reader.next();
    if (token.kind == Kind::Fault) return reader.fault();
    if (token.kind == Kind::EndOfText) return nodes;
    if (token.kind == Kind::EndContainer) {
      nodes[open.back()].end = nodes.size();
      open.pop_back();
    } else {
      if (token.opens()) open.push_back(nodes.size());
      nodes.push_back({token, nodes.size() + 1});
    }
  }
}

class SortedWriter {
 public:
  SortedWriter(const std::vector<Node>& nodes, JsonLayout layout) : nodes_(nodes), layout_(layout) {}

  std::string write() && {
    begin(0);
    while (!open_.empty()) {
      Container& container = open_.back();
      if (container.written == container.entries.size()) {
        if (container.written > 0) break_line(open_.size() - 1);
        out_ += container.is_object ? '}' : ']';
        open_.pop_back();
        continue;
      }
      if (container.written > 0) out_ += ',';
      break_line(open_.size());
      std::size_t entry = container.entries[container.written++];
      if (container.is_object) {
        begin(entry++);
        out_ += is_indented() ? ": " : ":";
      }
      begin(entry);
    }
    return std::move(out_);
  }

 private:
  struct Container {
    bool is_object;
    /// The nodes of its elements, or of its keys, in the order to write them.
    std::vector<std::size_t> entries;
    std::size_t written = 0;
  };

  /// Writes a key or a plain value whole, and of a container the opening bracket.
  void begin(std::size_t index) {
    const auto& token = nodes_[index].token;
    if (token.text.starts_with('"')) {
      append_json_string(out_, decode_json_string(token.text, LoneSurrogates::Keep));
    } else {
      out_ += token.text;
    }
    if (token.kind == Kind::BeginObject) open_.push_back({true, sorted_keys(index)});
    if (token.kind == Kind::BeginArray) open_.push_back({false, elements(index)});
  }

  std::vector<std::size_t> elements(std::size_t array) const {
    std::vector<std::size_t> found;
    for (auto element = array + 1; element < nodes_[array].end; element = nodes_[element].end) found.push_back(element);
    return found;
  }

  std::vector<std::size_t> sorted_keys(std::size_t object) const {
    std::map<std::string, std::size_t> by_name;
    for (auto key = object + 1; key < nodes_[object].end; key = nodes_[key + 1].end) {
      by_name[decode_json_string(nodes_[key].token.text, LoneSurrogates::Keep)] = key;
    }
    std::vector<std::size_t> keys;
    keys.reserve(by_name.size());
    for (const auto& [name, key] : by_name) keys.push_back(key);
    return keys;
  }

  bool is_indented() const { return layout_ == JsonLayout::Pretty && open_.size() <= kMaxIndentedDepth; }

  void break_line(std::size_t depth) {
    if (is_indented()) out_.append("\n").append(2 * depth, ' ');
  }

  const std::vector<Node>& nodes_;
  JsonLayout layout_;
  std::vector<Container> open_;
  std::string out_;
};

}  // namespace

Status check_json(std::string_view text) {
  for (JsonReader reader(text);;) {
    const Kind kind = reader.next().kind;
    if (kind == Kind::EndOfText) return {};
    if (kind == Kind::Fault) return reader.fault();
  }
}

Result<std::string> rewrite_json(std::string_view text, JsonLayout layout) {
  const auto nodes = read_nodes(text);
  if (!nodes) return nodes.error();
  return SortedWriter(*nodes, layout).write();
}

}  // namespace quorvel

/*
 * Turns a request head into a complete answer: the response head as bytes and, for a file, an open
 * descriptor with the span to send. `answer_request` checks the syntax, then the host, then the
 * method, so a request refused there does not reach `resolve_request_path`. `file_answer` fits the
 * range to the opened file; the other outcomes end in `error_answer`.
 */
#include "preview/answer.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "base/paths.h"
#include "preview/request.h"
#include "preview/request_path.h"

namespace quorvel {
namespace {

Answer file_answer(const fs::path& path, const std::optional<std::string>& range_header, bool with_body) {
  auto file = open_canonical_file(path, O_RDONLY);
  struct stat status {};
  // The size comes from the open descriptor and not from the path, so it belongs to the file that
  // will be sent even if the path is replaced meanwhile.
  if (!file || ::fstat(file->get(), &status) != 0) return error_answer(404, {}, with_body);

  const std::string size = std::to_string(status.st_size);
  const RangeOutcome range = parse_range(range_header, status.st_size);
  if (range.kind == RangeOutcome::Kind::Unsatisfiable) {
    return error_answer(416, {{"Content-Range", "bytes */" + size}}, with_body);
  }

  const bool partial = range.kind == RangeOutcome::Kind::Partial;
  // Both offsets are inclusive, so 0 to 99 is 100 bytes.
  const std::uint64_t length = partial ? range.last - range.first + 1 : status.st_size;
  Headers headers{{"Content-Type", std::string(mime_type_for(path))}, {"Accept-Ranges", "bytes"}};
  if (partial) {
    headers.emplace_back("Content-Range",
                         "bytes " + std::to_string(range.first) + "-" + std::to_string(range.last) + "/" + size);
  }
  headers.emplace_back("Content-Length", std::to_string(length));

  // For HEAD the headers still tell the full length, but a `length` of 0 sends no body. A whole
  // file starts at `range.first`, which is then 0.
  Answer answer{.bytes = "", .file = std::move(*file), .offset = range.first, .length = with_body ? length : 0};
  write_response_head(answer.bytes, partial ? 206 : 200, headers);
  return answer;
}

}  // namespace

// Also carries redirects. `file` stays unset and `length` 0, so `bytes` is all there is to send.
Answer error_answer(std::uint16_t code, const Headers& extra, bool with_body) {
  Answer answer;
  write_error_response(answer.bytes, code, extra, with_body);
  return answer;
}

Answer answer_request(const fs::path& root, std::uint16_t port, std::string_view head) {
  const auto request = parse_request_head(head);
  if (!request) return error_answer(400);
  if (request->host_count != 1 || !host_allowed(request->host, port)) return error_answer(403);
  if (request->method != "GET" && request->method != "HEAD") return error_answer(405, {{"Allow", "GET, HEAD"}});

  const bool with_body = request->method == "GET";
  const PathOutcome outcome = resolve_request_path(root, request->target);
  switch (outcome.kind) {
    case PathOutcome::Kind::File:
      return file_answer(outcome.file, request->range, with_body);
    case PathOutcome::Kind::Redirect:
      return error_answer(301, {{"Location", outcome.location}}, with_body);
    case PathOutcome::Kind::NotFound:
      return error_answer(404, {}, with_body);
    case PathOutcome::Kind::BadRequest:
      break;
  }
  return error_answer(400, {}, with_body);
}

}  // namespace quorvel

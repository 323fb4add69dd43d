/*
 * Checks a package against a minisign signature with libsodium. The key and signature texts are
 * cut into lines and decoded into records of algorithm, key id and payload. `verify_package` then
 * checks formats, key ids, the package's signature, the comment's signature and the version, and
 * stops at the first failure. The order matters: the version is read from the comment after the
 * comment itself has been authenticated.
 */
#include "update/signature.h"

#include <sstream>
#include <string>

#include <sodium.h>

#include "base/text.h"

namespace quorvel {
namespace {

// A key and a signature both begin with the name of their algorithm and the key's id.
constexpr std::size_t kAlgorithmSize = 2;
constexpr std::size_t kKeyIdSize = 8;
// With 32 bytes of key a key record has 42 bytes, and with 64 bytes of signature a signature
// record has 74.
constexpr std::size_t kHeaderSize = kAlgorithmSize + kKeyIdSize;
constexpr std::string_view kPlain = "Ed";
constexpr std::string_view kHashed = "ED";
constexpr std::string_view kTrustedComment = "trusted comment: ";

const unsigned char* bytes_of(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

/// Empty when the text is not Base64.
std::string decode_base64(std::string_view text) {
  std::string bytes(text.size(), '\0');
  std::size_t size = 0;
  // Decoded bytes never outnumber the Base64 characters, so the buffer suffices. With no end
  // pointer given, trailing characters that are not Base64 make the call fail.
  const int failed = sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                                       text.size(), " \r\n", &size, nullptr, sodium_base64_VARIANT_ORIGINAL);
  bytes.resize(failed == 0 ? size : 0);
  return bytes;
}

/// Empty when the text has fewer lines.
std::string_view line_at(std::string_view text, int index) {
  for (; index > 0; --index) take_piece(text, "\n");
  return text.substr(0, text.find_first_of("\r\n"));
}

std::string blake2b(std::string_view bytes) {
  std::string digest(crypto_generichash_BYTES_MAX, '\0');
  crypto_generichash(reinterpret_cast<unsigned char*>(digest.data()), digest.size(), bytes_of(bytes), bytes.size(),
                     nullptr, 0);
  return digest;
}

// The lengths of `signature` and `key` are not passed on, so they must be 64 and 32 bytes.
// `verify_package` checks the sizes of its records before it calls this.
bool is_signed(std::string_view message, std::string_view signature, std::string_view key) {
  return crypto_sign_verify_detached(bytes_of(signature), bytes_of(message), message.size(), bytes_of(key)) == 0;
}

bool names_version(std::string_view comment, std::string_view version) {
  std::istringstream words{std::string(comment)};
  for (std::string word; words >> word;) {
    // The first such word decides, and the comparison is of text: `version:1.2.0` does not match
    // 1.2.0+1.
    if (word.starts_with("version:")) return word == "version:" + std::string(version);
  }
  return false;
}

}  // namespace

Status verify_package(std::string_view package, std::string_view signature, std::string_view public_key,
                      std::string_view version) {
  // A repeated call answers 1, which is no failure.
  if (sodium_init() < 0) return Error{"the signature library could not start"};

  // Two layers of Base64: the outer one holds the key file, whose second line is the encoded
  // record. The decoded file is a temporary that lives until the end of this statement, so the
  // view into it stays valid.
  const std::string key_record = decode_base64(line_at(decode_base64(public_key), 1));
  if (key_record.size() != kHeaderSize + crypto_sign_PUBLICKEYBYTES || !key_record.starts_with(kPlain)) {
    return Error{"the update key of this build is not a minisign public key"};
  }
  const std::string record = decode_base64(line_at(signature, 1));
  std::string_view comment = line_at(signature, 2);
  const std::string comment_signature = decode_base64(line_at(signature, 3));
  const bool hashed = record.starts_with(kHashed);
  if (record.size() != kHeaderSize + crypto_sign_BYTES || !(hashed || record.starts_with(kPlain)) ||
      !comment.starts_with(kTrustedComment) || comment_signature.size() != crypto_sign_BYTES) {
    return Error{"the package's signature is malformed"};
  }
  comment.remove_prefix(kTrustedComment.size());

  // The id merely tells a wrong key from a damaged package; the proof is the signature check
  // below.
  if (record.substr(kAlgorithmSize, kKeyIdSize) != key_record.substr(kAlgorithmSize, kKeyIdSize)) {
    return Error{"the package was signed with another key"};
  }
  const std::string key = key_record.substr(kHeaderSize);
  const std::string package_signature = record.substr(kHeaderSize);
  if (!(hashed ? is_signed(blake2b(package), package_signature, key) : is_signed(package, package_signature, key))) {
    return Error{"the package does not match its signature"};
  }
  // This signature covers the package's signature followed by the comment, so a comment taken from
  // another release's signature fails here.
  if (!is_signed(package_signature + std::string(comment), comment_signature, key)) {
    return Error{"the signature's trusted comment was changed"};
  }
  // The manifest is not signed. Without this, an old package could be offered as a new one.
  if (!names_version(comment, version)) return Error{"the package was not signed as version " + std::string(version)};
  return {};
}

}  // namespace quorvel

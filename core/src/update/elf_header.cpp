#include "update/elf_header.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include <elf.h>

#include "base/files.h"

namespace quorvel {
namespace {

/// A two-byte field of the header, in the byte order that the header states.
std::uint16_t read_half(std::string_view bytes, std::size_t offset, bool big_endian) {
  const auto first = static_cast<unsigned char>(bytes[offset]);
  const auto second = static_cast<unsigned char>(bytes[offset + 1]);
  return static_cast<std::uint16_t>(big_endian ? first << 8 | second : second << 8 | first);
}

}  // namespace

std::optional<ElfMachine> elf_program_machine(std::string_view bytes) {
  if (bytes.size() < EI_NIDENT || std::memcmp(bytes.data(), ELFMAG, SELFMAG) != 0) return std::nullopt;
  const unsigned char word_size = bytes[EI_CLASS];
  const unsigned char byte_order = bytes[EI_DATA];
  const std::size_t header_size = word_size == ELFCLASS32 ? sizeof(Elf32_Ehdr) : sizeof(Elf64_Ehdr);
  if ((word_size != ELFCLASS32 && word_size != ELFCLASS64) ||
      (byte_order != ELFDATA2LSB && byte_order != ELFDATA2MSB) || bytes[EI_VERSION] != EV_CURRENT ||
      bytes.size() < header_size) {
    return std::nullopt;
  }
  // Both fields lie at the same place in either word size.
  static_assert(offsetof(Elf32_Ehdr, e_type) == offsetof(Elf64_Ehdr, e_type));
  static_assert(offsetof(Elf32_Ehdr, e_machine) == offsetof(Elf64_Ehdr, e_machine));
  const bool big_endian = byte_order == ELFDATA2MSB;
  const std::uint16_t type = read_half(bytes, offsetof(Elf64_Ehdr, e_type), big_endian);
  if (type != ET_EXEC && type != ET_DYN) return std::nullopt;
  // A shared library is of the same type as a position-independent program, but has no place to start at.
  static_assert(offsetof(Elf32_Ehdr, e_entry) == offsetof(Elf64_Ehdr, e_entry));
  const std::string_view entry = bytes.substr(offsetof(Elf64_Ehdr, e_entry), word_size == ELFCLASS32 ? 4 : 8);
  if (std::ranges::all_of(entry, [](char byte) { return byte == 0; })) return std::nullopt;
  return ElfMachine{word_size, byte_order, read_half(bytes, offsetof(Elf64_Ehdr, e_machine), big_endian)};
}

std::optional<ElfMachine> running_machine() {
  const auto header = read_file("/proc/self/exe", sizeof(Elf64_Ehdr));
  return header ? elf_program_machine(*header) : std::nullopt;
}

}  // namespace quorvel

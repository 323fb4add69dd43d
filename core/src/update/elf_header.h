#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvel {

/// What an ELF header says a program needs of the processor.
struct ElfMachine {
  /// `ELFCLASS32` or `ELFCLASS64`.
  unsigned char word_size;
  /// `ELFDATA2LSB` or `ELFDATA2MSB`.
  unsigned char byte_order;
  /// `e_machine`, such as `EM_X86_64`.
  std::uint16_t machine;

  bool operator==(const ElfMachine&) const = default;
};

/// The machine that `bytes` run on, when they begin with the header of an ELF program: an executable or a
/// position-independent one. None for anything else, a shared library, a relocatable object, a core dump, a package or
/// a script among them.
std::optional<ElfMachine> elf_program_machine(std::string_view bytes);

/// The machine that the running program was built for, as its own header says.
std::optional<ElfMachine> running_machine();

}  // namespace quorvel

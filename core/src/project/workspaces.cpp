/*
 * Creates a new folder under `workspaces` in the agent folder, named after the given text. The
 * text is first turned into a single folder name, and that name is then numbered until one is
 * free.
 */
#include "project/workspaces.h"

#include "base/text.h"

namespace quorvel {
namespace {

constexpr std::size_t kMaxNameCharacters = 64;
constexpr int kLastNumber = 10000;

std::string safe_folder_name(std::string_view name) {
  constexpr std::u32string_view kReserved = U"\"*/:<>?\\|";
  std::string safe;
  for (name = trim(name); !name.empty();) {
    const auto [code, size] = first_character(name);
    safe += is_control(code) || kReserved.find(code) != std::u32string_view::npos ? "-" : name.substr(0, size);
    name.remove_prefix(size);
  }
  // "../x" has become "..-x" by now and ends up as "-x". A name of only dots and spaces becomes
  // empty and falls back to "workspace".
  safe.erase(0, safe.find_first_not_of(". "));
  safe.erase(safe.find_last_not_of(". ") + 1);
  return safe.empty() ? "workspace" : std::string(first_characters(safe, kMaxNameCharacters));
}

}  // namespace

Result<fs::path> create_workspace_folder(const fs::path& agent_dir, std::string_view name) {
  const fs::path workspaces = agent_dir / "workspaces";
  std::error_code failure;
  fs::create_directories(workspaces, failure);
  if (failure) return Error{"could not create workspaces folder: " + failure.message()};

  const std::string base = safe_folder_name(name);
  for (int number = 1; number <= kLastNumber; ++number) {
    // Tries "notes", then "notes-2", and so on up to "notes-10000". A plain file of that name
    // counts as taken too.
    fs::path folder = workspaces / (number == 1 ? base : base + "-" + std::to_string(number));
    if (fs::exists(folder, failure)) continue;
    fs::create_directory(folder, failure);
    if (failure) return Error{"could not create workspace: " + failure.message()};
    return folder;
  }
  return Error{"too many workspaces with that name"};
}

}  // namespace quorvel

#include "update/installer.h"

#include <cerrno>
#include <cstdlib>

#include <unistd.h>

#include "base/environment.h"
#include "base/subprocess.h"
#include "base/text.h"
#include "update/elf_header.h"

namespace quorvel {
namespace {

Status replace_app_image(const fs::path& image, std::string_view package) {
  // A signature binds the version but neither the kind nor the machine, so a forged manifest could list here the
  // genuine deb or rpm of that release, or its AppImage for another processor: either would restart into nothing.
  const auto offered = elf_program_machine(package);
  if (!offered) return Error{"the package is not an AppImage"};
  if (offered != running_machine()) return Error{"the package is built for another processor than this computer's"};
  const fs::path temporary = image.native() + "." + std::to_string(::getpid()) + ".tmp";
  const Status replaced = replace_file(image, temporary, package);
  if (!replaced) return Error{"could not replace " + image.native() + ": " + replaced.error().text};
  return {};
}

Error not_installed(std::string_view cause) {
  return {"the package was not installed: " + to_valid_utf8(trim(cause))};
}

/// dpkg unpacks a package over the installed one before it looks at the dependencies, and would leave a program that
/// cannot start. Apt, given no sources, tells without any rights whether they are installed. All else is for dpkg to
/// judge.
Status check_dependencies(const fs::path& deb) {
  const auto needs = run_program({"dpkg-deb", {"--field", deb, "Depends"}});
  if (!needs || !needs->succeeded()) return {};
  const auto verdict = run_program(
      {"apt-get",
       {"--simulate", "-oDir::Etc::SourceList=/dev/null", "-oDir::Etc::SourceParts=/dev/null",
        "-oDir::Cache::pkgcache=", "-oDir::Cache::srcpkgcache=", "satisfy", "--", std::string(trim(needs->output))}});
  if (!verdict || verdict->succeeded()) return {};
  std::string_view unmet = verdict->output;
  take_piece(unmet, " satisfy:command-line : ");
  if (unmet.empty()) return {};
  return not_installed("the system lacks what it needs. " + collapse_white_space(unmet, unmet.size()));
}

Status run_as_root(Invocation tool) {
  if (::geteuid() != 0) {
    tool.args.insert(tool.args.begin(), tool.program);
    tool.program = "pkexec";
  }
  const auto outcome = run_program(tool);
  if (!outcome) return Error{"could not start " + tool.program.native() + ": " + outcome.error().text};
  if (outcome->succeeded()) return {};
  return not_installed(outcome->errors);
}

Status install_from(const fs::path& folder, BundleKind kind, std::string_view package) {
  const bool is_deb = kind == BundleKind::Deb;
  const fs::path file = folder / (is_deb ? "update.deb" : "update.rpm");
  const Status written = replace_file(file, folder / "partial", package);
  if (!written) return Error{"could not save the package: " + written.error().text};
  if (!is_deb) return run_as_root({"rpm", {"--upgrade", file}});
  if (auto checked = check_dependencies(file); !checked) return checked;
  return run_as_root({"dpkg", {"--install", file}});
}

Status run_package_tool(BundleKind kind, std::string_view package) {
  // Only we can enter the folder, so no other user can swap the file between its check and its installation.
  std::string folder = fs::absolute(environment_text("TMPDIR").value_or("/tmp")) / "quorvel-update-XXXXXX";
  if (::mkdtemp(folder.data()) == nullptr) return Error{"could not save the package: " + os_error(errno).text};
  Status installed = install_from(folder, kind, package);
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return installed;
}

}  // namespace

Status install_package(const Bundle& bundle, std::string_view package) {
  if (bundle.kind == BundleKind::AppImage) return replace_app_image(bundle.launcher, package);
  return run_package_tool(bundle.kind, package);
}

}  // namespace quorvel

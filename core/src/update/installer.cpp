#include "update/installer.h"

#include <cerrno>
#include <cstdlib>

#include <unistd.h>

#include "base/environment.h"
#include "base/subprocess.h"
#include "base/text.h"

namespace quorvel {
namespace {

Status replace_app_image(const fs::path& image, std::string_view package) {
  const fs::path temporary = image.native() + "." + std::to_string(::getpid()) + ".tmp";
  const Status replaced = replace_file(image, temporary, package);
  if (!replaced) return Error{"could not replace " + image.native() + ": " + replaced.error().text};
  return {};
}

Status run_as_root(Invocation tool) {
  if (::geteuid() != 0) {
    tool.args.insert(tool.args.begin(), tool.program);
    tool.program = "pkexec";
  }
  const auto outcome = run_program(tool);
  if (!outcome) return Error{"could not start " + tool.program.native() + ": " + outcome.error().text};
  if (outcome->succeeded()) return {};
  return Error{"the package was not installed: " + to_valid_utf8(trim(outcome->errors))};
}

Status install_from(const fs::path& folder, BundleKind kind, std::string_view package) {
  const bool is_deb = kind == BundleKind::Deb;
  const fs::path file = folder / (is_deb ? "update.deb" : "update.rpm");
  const Status written = replace_file(file, folder / "partial", package);
  if (!written) return Error{"could not save the package: " + written.error().text};
  return run_as_root(is_deb ? Invocation{"dpkg", {"--install", file}} : Invocation{"rpm", {"--upgrade", file}});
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

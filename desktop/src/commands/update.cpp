/*
 * Looks for a newer release and installs the one found. `update_check` stores its result in
 * `pending_update`, and `update_install` takes the release from there, so a check must come first.
 * Both work out the bundle and the reason for disabled updates again on each call. Network and
 * file work runs off the task through `run_blocking`, and progress goes to the page as events.
 */
#include "commands/update.h"

#include "app_state.h"
#include "base/environment.h"
#include "build_settings.h"
#include "shell/event_queue.h"
#include "shell/restart.h"
#include "update/updater.h"
#include "variant/variant.h"

namespace quorvel {
namespace {

// An unknown executable path counts as no bundle, which later reads as `not_bundled`.
std::optional<Bundle> own_bundle() {
  const auto executable = executable_path();
  return executable ? find_bundle(*executable) : std::nullopt;
}

/// "env" or "not_bundled"; none while updates are allowed.
using UpdateDisabledReason = std::optional<std::string>;

// The environment is asked first, so a program that is both switched off and not bundled reports
// `env`.
UpdateDisabledReason update_disabled_reason(const std::optional<Bundle>& bundle) {
  if (is_truthy_flag(environment_text("QUORVEL_NO_UPDATE"))) return "env";
  if (!bundle) return "not_bundled";
  return std::nullopt;
}

// The page gets every key each time, with null where there is no value. A disabled reason
// overrides the status even if a release were given.
OrderedJson check_result(const std::optional<Release>& release, const UpdateDisabledReason& disabled_reason) {
  const char* status = release ? "available" : "none";
  return {
      {"status", disabled_reason ? "disabled" : status},
      {"current", build::kVersion},
      {"version", release ? OrderedJson(release->version) : nullptr},
      {"notes", release ? value_or_null(release->notes) : nullptr},
      {"date", release ? value_or_null(release->date) : nullptr},
      {"reason", value_or_null(disabled_reason)},
  };
}

awaitable<void> emit_progress(EventQueue& events, UpdateProgress progress) {
  const OrderedJson payload = {
      {"downloaded", progress.downloaded},
      {"total", value_or_null(progress.total)},
      {"percent", value_or_null(progress.percent)},
      {"phase", progress.phase},
  };
  co_await events.emit("update-progress", to_json_text(payload));
}

}  // namespace

awaitable<Answer> update_check(App& app) {
  const auto bundle = own_bundle();
  if (const auto reason = update_disabled_reason(bundle)) co_return check_result(std::nullopt, reason);

  const Updater updater(variant::update_settings(), *bundle);
  const auto release = co_await run_blocking([&] { return updater.check(build::kVersion); });
  // A failed check leaves the earlier release in place. A successful one overwrites it, even with
  // none.
  if (!release) co_return release.error();
  *co_await app.state.pending_update.lock() = *release;
  co_return check_result(*release, std::nullopt);
}

awaitable<Answer> update_install(App& app) {
  const auto bundle = own_bundle();
  if (const auto reason = update_disabled_reason(bundle)) co_return Error{"updates are turned off (" + *reason + ")"};
  // Copies the release out, so the lock is let go at the end of this statement and not held during
  // the installation.
  const std::optional<Release> release = *co_await app.state.pending_update.lock();
  if (!release) co_return Error{"no update has been found yet"};

  const Updater updater(variant::update_settings(), *bundle);
  // Called from within the blocking installation, so it waits for the event to be emitted before
  // the installation goes on.
  const auto report = [&](const UpdateProgress& progress) {
    app.runtime.block_on(emit_progress(app.events, progress));
  };
  const Status installed = co_await run_blocking([&] { return updater.install(*release, report); });
  if (!installed) co_return installed.error();

  // The children are stopped only once the new version is in place: a failed installation returns
  // above and leaves the agents running.
  co_await stop_all_processes(app.state);
  co_return restart_as(bundle->launcher);
}

}  // namespace quorvel

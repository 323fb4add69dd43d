/*
 * Gathers the settings for the page's first screen and saves changed preferences. The two commands
 * treat a missing agent directory differently: `app_info` fills the gaps with nulls, defaults and
 * an empty list, while `set_prefs` answers with the error, having nowhere to write.
 */
#include "commands/settings.h"

#include "base/environment.h"
#include "build_settings.h"
#include "process/cli_location.h"
#include "project/agent_dir.h"
#include "project/prefs.h"

namespace quorvel {

Answer app_info(App& /*app*/) {
  const auto agent_dir = resolve_agent_dir();
  const auto cli = resolve_cli();
  // Without an agent directory the preferences are default ones, so the fields below need no check
  // of their own.
  const Prefs prefs = agent_dir ? load_prefs(*agent_dir) : Prefs();
  return OrderedJson{
      {"version", build::kVersion},
      {"agent_dir", agent_dir ? OrderedJson(agent_dir->native()) : OrderedJson()},
      {"cli_error", cli ? OrderedJson() : OrderedJson(cli.error().text)},
      {"language", value_or_null(prefs.language)},
      {"permission_mode", value_or_null(prefs.permission_mode)},
      {"recent_projects",
       agent_dir ? filter_existing_dirs(load_desktop_state(*agent_dir)) : std::vector<std::string>()},
      {"web_url", environment_text("QUORVEL_WEB_URL").value_or(build::kWebUrl)},
  };
}

Answer set_prefs(App& /*app*/, std::optional<std::string> language, std::optional<std::string> permission_mode) {
  const auto agent_dir = resolve_agent_dir();
  if (!agent_dir) return agent_dir.error();
  const auto prefs = save_prefs(*agent_dir, language, permission_mode);
  if (!prefs) return prefs.error();
  // The key is `permissionMode` here but `permission_mode` in `app_info`, so the page has to read
  // each answer by its own spelling.
  return OrderedJson{{"language", value_or_null(prefs->language)},
                     {"permissionMode", value_or_null(prefs->permission_mode)}};
}

}  // namespace quorvel

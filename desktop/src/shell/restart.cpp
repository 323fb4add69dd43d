#include "shell/restart.h"

#include <cstdlib>

#include <glib.h>

namespace quorvel {

Error restart_as(const fs::path& program) {
  // A new process, not an exec: this one's engine processes must see their parent go.
  std::string path = program;
  char* arguments[] = {path.data(), nullptr};
  g_autoptr(GError) failure = nullptr;
  if (g_spawn_async(nullptr, arguments, nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, &failure)) {
    std::_Exit(EXIT_SUCCESS);
  }
  return {failure->message};
}

}  // namespace quorvel

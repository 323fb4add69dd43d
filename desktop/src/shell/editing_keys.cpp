#include "shell/editing_keys.h"

#include "shell/glib.h"

namespace quorvel {
namespace {

const char* editing_command(const GdkEventKey& key) {
  const guint modifiers = key.state & gtk_accelerator_get_default_mod_mask();
  const guint letter = gdk_keyval_to_lower(key.keyval);
  if (modifiers == GDK_CONTROL_MASK && letter == GDK_KEY_z) return WEBKIT_EDITING_COMMAND_UNDO;
  if (modifiers == GDK_CONTROL_MASK && letter == GDK_KEY_y) return WEBKIT_EDITING_COMMAND_REDO;
  if (modifiers == (GDK_CONTROL_MASK | GDK_SHIFT_MASK) && letter == GDK_KEY_z) return WEBKIT_EDITING_COMMAND_REDO;
  return nullptr;
}

}  // namespace

void bind_editing_keys(WebKitWebView* view) {
  // After the engine's own handler, which passes a key on only once the page has left it alone.
  connect(
      view, "key-press-event",
      [](WebKitWebView* self, GdkEventKey* key) -> gboolean {
        const char* command = editing_command(*key);
        if (command != nullptr) webkit_web_view_execute_editing_command(self, command);
        return command != nullptr;
      },
      G_CONNECT_AFTER);
}

}  // namespace quorvel

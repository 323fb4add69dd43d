#include "shell/plugins.h"

#include "base/json_view.h"
#include "shell/glib.h"

namespace quorvel {
namespace {

/// Answers the folder's path, or null when the user cancels.
void pick_folder(GtkWindow* window, const CommandCall& call) {
  const std::string title = JsonObjectView(call.arguments).object("options").text("title").value_or("");
  GtkFileChooserNative* picker =
      gtk_file_chooser_native_new(title.c_str(), window, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, nullptr, nullptr);
  connect(picker, "response", [reply = call.reply](GtkFileChooserNative* self, int response) {
    g_autofree char* path =
        response == GTK_RESPONSE_ACCEPT ? gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(self)) : nullptr;
    reply(path == nullptr ? OrderedJson() : OrderedJson(std::string(path)));
    post_to_main([self] { g_object_unref(self); });
  });
  // Left alone it opens on the recent files, where a typed path cannot be confirmed.
  gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(picker), g_get_home_dir());
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(picker), TRUE);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(picker));
}

}  // namespace

bool is_plugin_call(const CommandCall& call) {
  return call.name.starts_with("plugin:");
}

void answer_plugin_call(GtkWindow* window, const CommandCall& call) {
  if (call.name == "plugin:dialog|open") return pick_folder(window, call);
  call.reply(Error{"Command " + call.name + " not allowed"});
}

}  // namespace quorvel

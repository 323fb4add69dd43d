#include "shell/paste_guard.h"

#include <algorithm>
#include <deque>

#include "shell/file_drop.h"
#include "shell/glib.h"

namespace quorvel {
namespace {

/// Naming its formats costs an owner no work. What is typed after a paste waits this long at most.
constexpr guint kPatienceMs = 2000;

/// What the owner handed over; null when it did not answer in time.
using Contents = std::shared_ptr<GtkSelectionData>;
using Answer = std::function<void(Contents)>;

/// Calls `answer` once, in a later turn of the main loop.
void ask_owner(GdkAtom selection, GdkAtom format, Answer answer) {
  using Pending = std::shared_ptr<Answer>;
  static constexpr auto settle = [](gpointer data, GtkSelectionData* contents) {
    const std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
    const Contents copy =
        contents != nullptr ? Contents(gtk_selection_data_copy(contents), gtk_selection_data_free) : nullptr;
    if (Answer first = std::exchange(**pending, nullptr)) post_to_main([=] { first(copy); });
  };
  const auto pending = std::make_shared<Answer>(std::move(answer));
  g_timeout_add_once(
      kPatienceMs, [](gpointer data) { settle(data, nullptr); }, new Pending(pending));
  gtk_clipboard_request_contents(
      gtk_clipboard_get(selection), format,
      [](GtkClipboard*, GtkSelectionData* contents, gpointer data) { settle(data, contents); }, new Pending(pending));
}

void ask_formats(GdkAtom selection, Answer answer) {
  ask_owner(selection, gdk_atom_intern_static_string("TARGETS"), std::move(answer));
}

/// Whether this program owns the clipboard. GDK also knows other programs' windows that it has dealt with.
bool copied_here() {
  GdkWindow* owner = gdk_selection_owner_get_for_display(gdk_display_get_default(), GDK_SELECTION_CLIPBOARD);
  return owner != nullptr && gdk_window_get_window_type(owner) != GDK_WINDOW_FOREIGN;
}

/// The format in which another program offers a list of files, the standard one first; GDK_NONE when it offers none,
/// or offers an image, which the page asks for itself.
GdkAtom file_list_format(GtkSelectionData* formats) {
  // Trust boundary. What this window copied, a framed page may have written.
  if (copied_here()) return GDK_NONE;
  g_autofree GdkAtom* offered = nullptr;
  gint count = 0;
  if (!gtk_selection_data_get_targets(formats, &offered, &count) || gtk_targets_include_image(offered, count, FALSE)) {
    return GDK_NONE;
  }
  for (const char* name : {"text/uri-list", "x-special/gnome-copied-files"}) {
    const GdkAtom format = gdk_atom_intern_static_string(name);
    if (std::find(offered, offered + count, format) != offered + count) return format;
  }
  return GDK_NONE;
}

/// The URIs of a file list in either format. File managers write whether the files were copied or cut first.
GStrv file_uris(GtkSelectionData* list) {
  if (gtk_selection_data_get_target(list) == gdk_atom_intern_static_string("text/uri-list")) {
    return gtk_selection_data_get_uris(list);
  }
  gint size = 0;
  const auto* bytes = reinterpret_cast<const char*>(gtk_selection_data_get_data_with_length(list, &size));
  const std::string text(bytes != nullptr ? bytes : "", std::max(size, 0));
  const std::size_t first_line_end = text.find('\n');
  return first_line_end == std::string::npos ? nullptr : g_uri_list_extract_uris(text.c_str() + first_line_end + 1);
}

/// How a paste that waited for its owner ends.
enum class Outcome {
  /// The engine pastes.
  kPass,
  /// The owner hangs, and the engine would wait for it.
  kDrop,
  /// The page has the files.
  kTaken,
};

/// Hands the page the files that another program offers on the clipboard, if it offers any. `formats` is the owner's
/// answer to TARGETS. `done` is called once, on the main thread. Where the focus is on no place for files, the engine
/// is left to paste what it can of the list.
void offer_copied_files(WebKitWebView* view, Runtime& runtime, const Contents& formats,
                        std::function<void(Outcome)> done) {
  if (!formats) return done(Outcome::kDrop);
  const GdkAtom file_list = file_list_format(formats.get());
  if (file_list == GDK_NONE) return done(Outcome::kPass);
  ask_owner(GDK_SELECTION_CLIPBOARD, file_list, [view, &runtime, done = std::move(done)](const Contents& list) {
    if (!list) return done(Outcome::kDrop);
    g_auto(GStrv) uris = file_uris(list.get());
    hand_over_pasted_files(view, runtime, uris, [done](bool taken) { done(taken ? Outcome::kTaken : Outcome::kPass); });
  });
}

/// In any of the keyboard's layouts, as GTK's own shortcuts have it.
bool is_v_key(const GdkEventKey& key) {
  g_autofree guint* meanings = nullptr;
  gint count = 0;
  gdk_keymap_get_entries_for_keycode(gdk_keymap_get_for_display(gdk_display_get_default()), key.hardware_keycode,
                                     nullptr, &meanings, &count);
  return std::count(meanings, meanings + count, GDK_KEY_v) > 0;
}

bool is_middle_button(const GdkEvent& event) {
  guint button = 0;
  return gdk_event_get_button(&event, &button) && button == GDK_BUTTON_MIDDLE;
}

/// GDK_NONE for an event that pastes nothing.
GdkAtom selection_pasted_by(const GdkEvent& event) {
  // Whether the press or the release pastes depends on the engine's version.
  if (is_middle_button(event)) return GDK_SELECTION_PRIMARY;
  if (event.type != GDK_KEY_PRESS) return GDK_NONE;
  const GdkEventKey& key = event.key;
  const bool insert = key.keyval == GDK_KEY_Insert || key.keyval == GDK_KEY_KP_Insert;
  const bool pastes = ((key.state & GDK_CONTROL_MASK) != 0 && is_v_key(key)) ||
                      ((key.state & GDK_SHIFT_MASK) != 0 && insert) || key.keyval == GDK_KEY_Paste;
  return pastes ? GDK_SELECTION_CLIPBOARD : GDK_NONE;
}

/// Holds a paste back until its owner has answered, and the keys behind it too, so that they keep their order.
class InputGate {
 public:
  InputGate(WebKitWebView* view, Runtime& runtime) : view_(view), runtime_(runtime) {}

  void take(GdkEvent* event) {
    const bool ordered = event->type == GDK_KEY_PRESS || event->type == GDK_KEY_RELEASE || is_middle_button(*event);
    if (!ordered) return gtk_main_do_event(event);
    held_.emplace_back(gdk_event_copy(event));
    release();
  }

 private:
  /// Passes events on up to the next paste, which stays first in line while its owner is asked.
  void release() {
    while (!asking_ && !held_.empty()) {
      if (GdkAtom selection = selection_pasted_by(*held_.front())) {
        asking_ = true;
        return ask_formats(selection, [this, selection](const Contents& formats) { paste(selection, formats); });
      }
      pass_first();
    }
  }

  void paste(GdkAtom selection, const Contents& formats) {
    if (selection != GDK_SELECTION_CLIPBOARD) return finish(formats ? Outcome::kPass : Outcome::kDrop);
    offer_copied_files(view_, runtime_, formats, [this](Outcome outcome) { finish(outcome); });
  }

  void finish(Outcome outcome) {
    asking_ = false;
    if (outcome == Outcome::kPass) {
      pass_first();
    } else if (outcome == Outcome::kTaken) {
      held_.pop_front();
    } else {
      std::erase_if(held_, [](const auto& event) { return selection_pasted_by(*event) != GDK_NONE; });
    }
    release();
  }

  void pass_first() {
    const auto event = std::move(held_.front());
    held_.pop_front();
    gtk_main_do_event(event.get());
  }

  WebKitWebView* view_;
  Runtime& runtime_;
  std::deque<std::unique_ptr<GdkEvent, Releaser<gdk_event_free>>> held_;
  bool asking_ = false;
};

/// Takes the place of the menu's own Paste, which would stop the page while a hung owner does not answer, and can show
/// the page no file.
GAction* paste_action(WebKitWebView* view, Runtime& runtime) {
  GSimpleAction* paste = g_simple_action_new("paste", nullptr);
  connect(paste, "activate", [view, &runtime](GSimpleAction*, GVariant*) {
    ask_formats(GDK_SELECTION_CLIPBOARD, [view, &runtime](const Contents& formats) {
      offer_copied_files(view, runtime, formats, [view](Outcome outcome) {
        if (outcome == Outcome::kPass) webkit_web_view_execute_editing_command(view, WEBKIT_EDITING_COMMAND_PASTE);
      });
    });
  });
  return G_ACTION(paste);
}

void replace_paste_entry(WebKitWebView* view, Runtime& runtime, WebKitContextMenu* menu) {
  for (guint position = 0; position < webkit_context_menu_get_n_items(menu); ++position) {
    WebKitContextMenuItem* item = webkit_context_menu_get_item_at_position(menu, position);
    if (webkit_context_menu_item_get_stock_action(item) != WEBKIT_CONTEXT_MENU_ACTION_PASTE) continue;
    if (!g_action_get_enabled(webkit_context_menu_item_get_gaction(item))) continue;
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    // The engine's own label, in the user's language.
    const std::string label = gtk_action_get_label(webkit_context_menu_item_get_action(item));
    G_GNUC_END_IGNORE_DEPRECATIONS
    const ObjectPtr<GAction> paste(paste_action(view, runtime));
    webkit_context_menu_remove(menu, item);
    webkit_context_menu_insert(menu, webkit_context_menu_item_new_from_gaction(paste.get(), label.c_str(), nullptr),
                               static_cast<gint>(position));
  }
}

}  // namespace

void guard_pasting(WebKitWebView* view, Runtime& runtime) {
  // Not on the view's signals: the engine sends a key that the page ignored through those a second time.
  static InputGate gate(view, runtime);
  gdk_event_handler_set([](GdkEvent* event, gpointer) { gate.take(event); }, nullptr, nullptr);
  connect(view, "context-menu",
          [&runtime](WebKitWebView* self, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult*) -> gboolean {
            replace_paste_entry(self, runtime, menu);
            return FALSE;
          });
}

}  // namespace quorvel

#include "shell/paste_guard.h"

#include <algorithm>
#include <deque>

#include "shell/glib.h"

namespace quorvel {
namespace {

/// Naming its formats costs an owner no work. What is typed after a paste waits this long at most.
constexpr guint kPatienceMs = 2000;

using Verdict = std::function<void(bool answers)>;

/// Calls `verdict` once, in a later turn of the main loop.
void ask_owner(GdkAtom selection, Verdict verdict) {
  using Pending = std::shared_ptr<Verdict>;
  static constexpr auto settle = [](gpointer data, bool answers) {
    const std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
    if (Verdict first = std::exchange(**pending, nullptr)) post_to_main([=] { first(answers); });
  };
  const auto pending = std::make_shared<Verdict>(std::move(verdict));
  g_timeout_add_once(
      kPatienceMs, [](gpointer data) { settle(data, false); }, new Pending(pending));
  gtk_clipboard_request_contents(
      gtk_clipboard_get(selection), gdk_atom_intern_static_string("TARGETS"),
      [](GtkClipboard*, GtkSelectionData*, gpointer data) { settle(data, true); }, new Pending(pending));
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
        return ask_owner(selection, [this](bool answers) { resume(answers); });
      }
      pass_first();
    }
  }

  void resume(bool owner_answers) {
    asking_ = false;
    if (owner_answers) {
      pass_first();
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

  std::deque<std::unique_ptr<GdkEvent, Releaser<gdk_event_free>>> held_;
  bool asking_ = false;
};

void hold_back_paste_entry(WebKitContextMenu* menu) {
  for (GList* entry = webkit_context_menu_get_items(menu); entry != nullptr; entry = entry->next) {
    auto* item = WEBKIT_CONTEXT_MENU_ITEM(entry->data);
    if (webkit_context_menu_item_get_stock_action(item) != WEBKIT_CONTEXT_MENU_ACTION_PASTE) continue;
    GAction* paste = webkit_context_menu_item_get_gaction(item);
    if (!G_IS_SIMPLE_ACTION(paste) || !g_action_get_enabled(paste)) continue;
    g_simple_action_set_enabled(G_SIMPLE_ACTION(paste), FALSE);
    ask_owner(GDK_SELECTION_CLIPBOARD, [held = g_object_ref(paste)](bool answers) {
      g_simple_action_set_enabled(G_SIMPLE_ACTION(held), answers);
      g_object_unref(held);
    });
  }
}

}  // namespace

void guard_pasting(WebKitWebView* view) {
  // Not on the view's signals: the engine sends a key that the page ignored through those a second time.
  static InputGate gate;
  gdk_event_handler_set([](GdkEvent* event, gpointer) { gate.take(event); }, nullptr, nullptr);
  connect(view, "context-menu",
          [](WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult*) -> gboolean {
            hold_back_paste_entry(menu);
            return FALSE;
          });
}

}  // namespace quorvel

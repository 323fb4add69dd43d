#include "shell/main_window.h"

#include <optional>

#include <gtk/gtk.h>

#include "shell/glib.h"
#include "shell/resize_edges.h"

namespace quorvel {
namespace {

Error window_gone() {
  return {"the window is closed"};
}

void set_icon(GtkWindow* window, std::string_view rgba) {
  constexpr int kSize = 32;
  const ObjectPtr<GdkPixbuf> icon(gdk_pixbuf_new_from_data(reinterpret_cast<const guchar*>(rgba.data()),
                                                           GDK_COLORSPACE_RGB, TRUE, 8, kSize, kSize, kSize * 4,
                                                           nullptr, nullptr));
  gtk_window_set_icon(window, icon.get());
}

/// Moves the window so that the point where the primary button went down stays under the pointer. The page asks
/// only after its own turn of the event loop, and on a busy machine the pointer has travelled by then: a move
/// anchored at the pointer's position at that time would leave the window behind by that distance.
void move_with_pointer(GtkWindow* window, std::optional<ScreenPoint> pressed_at, bool press_repeats) {
  GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(GTK_WIDGET(window)));
  GdkDevice* pointer = seat == nullptr ? nullptr : gdk_seat_get_pointer(seat);
  GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window));
  if (pointer == nullptr || surface == nullptr) return;
  // A quick tap is over before the page's request arrives. A move begun then would stick to the pointer and swallow
  // the next click, which may be the second half of a double click.
  GdkModifierType held{};
  gdk_window_get_device_position(surface, pointer, nullptr, nullptr, &held);
  if ((held & GDK_BUTTON1_MASK) == 0) return;
  // The page asks only at the first press of a click. Held now is a later one, so the press that asked is over, and a
  // move would swallow this one's release, and the double click with it.
  if (press_repeats) return;
  ScreenPoint anchor{};
  if (pressed_at) {
    anchor = *pressed_at;
  } else {
    gdk_device_get_position(pointer, nullptr, &anchor.x, &anchor.y);
  }
  gtk_window_begin_move_drag(window, GDK_BUTTON_PRIMARY, anchor.x, anchor.y, GDK_CURRENT_TIME);
}

}  // namespace

MainWindow::MainWindow(const AppContext& app, GtkWidget* content, std::function<void()> on_destroyed)
    : window_(GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL))) {
  gtk_window_set_title(window_, app.title.c_str());
  gtk_window_set_decorated(window_, FALSE);
  gtk_window_set_default_size(window_, app.size.width, app.size.height);
  gtk_widget_set_size_request(content, app.minimum_size.width, app.minimum_size.height);
  set_icon(window_, app.icon);
  add_resize_edges(window_, content);
  // Before the page sees the press, so that a move it asks for later starts where the button went down.
  connect(content, "button-press-event", [this](GtkWidget*, GdkEventButton* press) -> gboolean {
    if (press->button != GDK_BUTTON_PRIMARY) return FALSE;
    // A press that makes a double or triple click comes as a plain one first, then once more as what it makes.
    last_press_repeats_ = press->type != GDK_BUTTON_PRESS;
    if (!last_press_repeats_) {
      last_press_ = ScreenPoint{static_cast<int>(press->x_root), static_cast<int>(press->y_root)};
    }
    return FALSE;
  });
  connect(window_, "destroy", [this, on_destroyed = std::move(on_destroyed)](GtkWindow*) {
    window_ = nullptr;
    on_destroyed();
  });

  gtk_container_add(GTK_CONTAINER(window_), content);
  gtk_widget_show(content);
  gtk_widget_grab_focus(content);
  // Gives the content its size now, so that the page is laid out once.
  gtk_widget_realize(content);
}

void MainWindow::show() {
  if (window_ != nullptr) gtk_widget_show(GTK_WIDGET(window_));
}

Status MainWindow::begin_move() {
  if (window_ == nullptr) return window_gone();
  // Only once the display's events are all handled: the press of a double click comes as a plain one and then as what
  // it makes, and a move in between would take it for a first press.
  post_to_main(
      [this] {
        if (window_ != nullptr) move_with_pointer(window_, last_press_, last_press_repeats_);
      },
      G_PRIORITY_DEFAULT_IDLE);
  return {};
}

Status MainWindow::minimize() {
  return request(gtk_window_iconify);
}

Status MainWindow::set_maximized(bool maximized) {
  return request(maximized ? gtk_window_maximize : gtk_window_unmaximize);
}

Result<bool> MainWindow::is_maximized() const {
  if (window_ == nullptr) return window_gone();
  return gtk_window_is_maximized(window_) != FALSE;
}

// Not gtk_window_close, which an open dialog's grab would swallow.
Status MainWindow::close() {
  return request([](GtkWindow* window) { gtk_widget_destroy(GTK_WIDGET(window)); });
}

Status MainWindow::request(void (*action)(GtkWindow*)) {
  if (window_ == nullptr) return window_gone();
  post_to_main([this, action] {
    if (window_ != nullptr) action(window_);
  });
  return {};
}

}  // namespace quorvel

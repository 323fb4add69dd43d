// Stands in for a file manager: a small window out of which the URIs given as arguments can be dragged.

#include <gtk/gtk.h>

namespace {

void offer_uris(GtkWidget* /*window*/, GdkDragContext* /*drag*/, GtkSelectionData* data, guint /*info*/, guint /*time*/,
                char** uris) {
  // File managers offer the same files as text too.
  if (!gtk_selection_data_set_uris(data, uris)) gtk_selection_data_set_text(data, uris[0], -1);
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "Drag source");
  gtk_window_set_default_size(GTK_WINDOW(window), 80, 80);
  gtk_window_move(GTK_WINDOW(window), 0, 0);
  gtk_drag_source_set(window, GDK_BUTTON1_MASK, nullptr, 0, GDK_ACTION_COPY);
  gtk_drag_source_add_uri_targets(window);
  gtk_drag_source_add_text_targets(window);
  g_signal_connect(window, "drag-data-get", G_CALLBACK(offer_uris), argv + 1);
  gtk_widget_show(window);
  gtk_main();
}

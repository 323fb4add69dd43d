#pragma once

#include <gtk/gtk.h>

namespace quorvel {

/// Stands in for the frame that an undecorated window lacks: the outermost pixels of `content`, which fills `window`,
/// show a resize cursor and resize the window when dragged.
void add_resize_edges(GtkWindow* window, GtkWidget* content);

}  // namespace quorvel

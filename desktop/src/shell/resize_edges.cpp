/*
 * Two handlers on the content widget turn the pointer's position into an entry of one edge table,
 * or into null for the page's own area. Motion sets the cursor from it, and a primary press starts
 * the resize drag. On an edge both report the event as handled, which keeps it from the page.
 */
#include "shell/resize_edges.h"

#include "shell/glib.h"

namespace quorvel {
namespace {

constexpr int kEdgeWidth = 5;
/// How far a corner reaches along its two edges.
constexpr int kCornerLength = 14;

struct Edge {
  GdkWindowEdge edge;
  const char* cursor;
};

// Rows follow the vertical band, columns the horizontal one. The empty centre is never handed out:
// a point within `kEdgeWidth` of a side is also within the longer `kCornerLength`.
constexpr Edge kEdges[3][3] = {
    {{GDK_WINDOW_EDGE_NORTH_WEST, "nw-resize"},
     {GDK_WINDOW_EDGE_NORTH, "n-resize"},
     {GDK_WINDOW_EDGE_NORTH_EAST, "ne-resize"}},
    {{GDK_WINDOW_EDGE_WEST, "w-resize"}, {}, {GDK_WINDOW_EDGE_EAST, "e-resize"}},
    {{GDK_WINDOW_EDGE_SOUTH_WEST, "sw-resize"},
     {GDK_WINDOW_EDGE_SOUTH, "s-resize"},
     {GDK_WINDOW_EDGE_SOUTH_EAST, "se-resize"}},
};

/// 0 within `reach` of the start, 2 within `reach` of the end, else 1.
int band(double position, int length, int reach) {
  // With length 800 and reach 5, position 4.9 gives 0, 5 gives 1 and 795 gives 2.
  return position < reach ? 0 : position >= length - reach ? 2 : 1;
}

const Edge* edge_at(GtkWindow* window, GtkWidget* content, double x, double y) {
  const int width = gtk_widget_get_allocated_width(content);
  const int height = gtk_widget_get_allocated_height(content);
  // The narrow width decides whether there is an edge, the longer one which. In 800 by 600, (10,
  // 2) is north-west, (100, 2) north, and (10, 10) belongs to the page.
  const bool inside = band(x, width, kEdgeWidth) == 1 && band(y, height, kEdgeWidth) == 1;
  if (inside || gtk_window_is_maximized(window)) return nullptr;
  return &kEdges[band(y, height, kCornerLength)][band(x, width, kCornerLength)];
}

/// The engine sets a cursor only when the page's changes, so the page's own has to be put back by hand.
class EdgeCursor {
 public:
  void show(GdkWindow* surface, const Edge* edge) {
    if (edge == shown_) return;
    // Only on the way from the page to an edge is the current cursor the page's. Between two edges
    // it is ours and must not be saved.
    if (shown_ == nullptr) {
      GdkCursor* current = gdk_window_get_cursor(surface);
      page_cursor_.reset(current == nullptr ? nullptr : g_object_ref(current));
    }
    shown_ = edge;
    const ObjectPtr<GdkCursor> cursor(edge == nullptr
                                          ? page_cursor_.release()
                                          : gdk_cursor_new_from_name(gdk_window_get_display(surface), edge->cursor));
    gdk_window_set_cursor(surface, cursor.get());
  }

 private:
  const Edge* shown_ = nullptr;
  ObjectPtr<GdkCursor> page_cursor_;
};

}  // namespace

void add_resize_edges(GtkWindow* window, GtkWidget* content) {
  connect(content, "motion-notify-event",
          [window, cursor = std::make_shared<EdgeCursor>()](GtkWidget* self, GdkEventMotion* motion) -> gboolean {
            // A drag begun in the page keeps reaching it, even across the edge.
            const bool selecting = (motion->state & GDK_BUTTON1_MASK) != 0;
            const Edge* edge = selecting ? nullptr : edge_at(window, self, motion->x, motion->y);
            cursor->show(gtk_widget_get_window(self), edge);
            return edge != nullptr;
          });
  connect(content, "button-press-event", [window](GtkWidget* self, GdkEventButton* press) -> gboolean {
    const Edge* edge = press->button == GDK_BUTTON_PRIMARY ? edge_at(window, self, press->x, press->y) : nullptr;
    // A double click also sends a GDK_2BUTTON_PRESS, which is swallowed but starts no second drag.
    if (edge != nullptr && press->type == GDK_BUTTON_PRESS) {
      gtk_window_begin_resize_drag(window, edge->edge, GDK_BUTTON_PRIMARY, static_cast<int>(press->x_root),
                                   static_cast<int>(press->y_root), press->time);
    }
    return edge != nullptr;
  });
}

}  // namespace quorvel

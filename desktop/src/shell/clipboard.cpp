#include "shell/clipboard.h"

#include <algorithm>
#include <span>
#include <vector>

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <gtk/gtk.h>

#include "base/runtime.h"
#include "image/png.h"
#include "shell/glib.h"

namespace quorvel {
namespace {

/// Long enough for an editor to encode a large image, which it does only when asked.
constexpr std::chrono::seconds kOwnerTimeLimit{10};

/// An image file in the format that the owner offered; none when it offered no image.
using OfferedImage = Result<std::optional<std::vector<guchar>>>;
using Deliver = std::function<void(OfferedImage)>;

Error unreadable(const std::string& cause) {
  return Error{"could not read the clipboard image: " + cause};
}

/// Of the formats on offer that can be decoded here, PNG, else the owner's first choice.
GdkAtom best_image_format(std::span<GdkAtom> offered) {
  const auto png = std::find(offered.begin(), offered.end(), gdk_atom_intern_static_string("image/png"));
  if (png != offered.end()) return *png;
  for (GdkAtom& format : offered) {
    if (gtk_targets_include_image(&format, 1, FALSE)) return format;
  }
  return GDK_NONE;
}

void on_contents(GtkClipboard* /*clipboard*/, GtkSelectionData* contents, gpointer data) {
  const std::unique_ptr<Deliver> deliver(static_cast<Deliver*>(data));
  gint size = 0;
  const guchar* bytes = gtk_selection_data_get_data_with_length(contents, &size);
  if (size <= 0) return (*deliver)(unreadable("its owner did not hand it over"));
  (*deliver)(std::vector<guchar>(bytes, bytes + size));
}

void on_formats(GtkClipboard* clipboard, GdkAtom* formats, gint count, gpointer data) {
  std::unique_ptr<Deliver> deliver(static_cast<Deliver*>(data));
  GdkAtom format = count > 0 ? best_image_format({formats, static_cast<std::size_t>(count)}) : GDK_NONE;
  if (format == GDK_NONE) return (*deliver)(std::nullopt);
  // Not from this callback: GTK acknowledges the list of formats only after it, and an owner that sends a large image
  // in pieces would take that for the receipt of the first piece.
  post_to_main([clipboard, format, next = deliver.release()] {
    gtk_clipboard_request_contents(clipboard, format, on_contents, next);
  });
}

/// Main thread. Asking through the window's own connection is the one way that works under Wayland as well.
void request_image(Deliver deliver) {
  GdkDisplay* display = gdk_display_get_default();
  if (display == nullptr) return deliver(Error{"the clipboard is not available: there is no display"});
  gtk_clipboard_request_targets(gtk_clipboard_get_default(display), on_formats, new Deliver(std::move(deliver)));
}

awaitable<OfferedImage> fetch_image() {
  struct Wait {
    asio::steady_timer timer;
    OfferedImage outcome = unreadable("its owner did not answer");
  };
  const auto executor = co_await asio::this_coro::executor;
  const auto wait = std::make_shared<Wait>(Wait{asio::steady_timer(executor, kOwnerTimeLimit)});
  post_to_main([executor, waiting = std::weak_ptr(wait)] {
    request_image([=](OfferedImage image) {
      asio::post(executor, [waiting, image = std::move(image)]() mutable {
        const auto still = waiting.lock();
        if (!still) return;
        still->outcome = std::move(image);
        still->timer.cancel();
      });
    });
  });
  co_await wait->timer.async_wait(asio::as_tuple(asio::use_awaitable));
  co_return std::move(wait->outcome);
}

Result<std::string> convert_to_png(std::span<const guchar> file) {
  const ObjectPtr<GInputStream> stream(
      g_memory_input_stream_new_from_data(file.data(), static_cast<gssize>(file.size()), nullptr));
  g_autoptr(GError) failure = nullptr;
  const ObjectPtr<GdkPixbuf> decoded(gdk_pixbuf_new_from_stream(stream.get(), nullptr, &failure));
  if (!decoded) return unreadable(failure != nullptr ? failure->message : "it is damaged");
  // A fresh copy with four bytes a pixel has no padding between its rows.
  const ObjectPtr<GdkPixbuf> rgba(gdk_pixbuf_add_alpha(decoded.get(), FALSE, 0, 0, 0));
  if (!rgba) return unreadable("it is too large");
  return encode_png_data_url(gdk_pixbuf_get_width(rgba.get()), gdk_pixbuf_get_height(rgba.get()),
                             {gdk_pixbuf_read_pixels(rgba.get()), gdk_pixbuf_get_byte_length(rgba.get())});
}

}  // namespace

awaitable<Result<std::optional<std::string>>> read_clipboard_image() {
  const OfferedImage image = co_await fetch_image();
  if (!image) co_return image.error();
  const auto& file = *image;
  if (!file) co_return std::nullopt;
  auto url = co_await run_blocking([&bytes = *file] { return convert_to_png(bytes); });
  if (!url) co_return url.error();
  co_return *std::move(url);
}

}  // namespace quorvel

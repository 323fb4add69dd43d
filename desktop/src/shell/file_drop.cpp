#include "shell/file_drop.h"

#include <vector>

#include "base/files.h"
#include "base/json.h"
#include "shell/glib.h"
#include "shell/page_script.h"

namespace quorvel {
namespace {

/// The composer's limit for an attachment.
constexpr std::size_t kMaxFileBytes = 10 * 1024 * 1024;

/// Repeats a drop at `x` and `y`, or else pastes on the focused element, and answers whether the page took the files.
/// A file over the limit comes without its content. Blanks just over the limit stand in for it, so that the page
/// refuses it by name, as it would have if the file had been picked.
constexpr const char* kHandOver = R"js(
  const { x, y, limit, files } = JSON.parse(handOver);
  const dataTransfer = new DataTransfer();
  let tooLarge;
  for (const { name, type, base64 } of files) {
    const characters = atob(base64 ?? "");
    const bytes = new Uint8Array(characters.length);
    for (let index = 0; index < bytes.length; index++) bytes[index] = characters.charCodeAt(index);
    const content = base64 === null ? (tooLarge ??= new Blob([new Uint8Array(limit + 1)])) : bytes;
    dataTransfer.items.add(new File([content], name, { type }));
  }
  const init = { bubbles: true, cancelable: true, dataTransfer, clipboardData: dataTransfer };
  const [target, event] = x === undefined
    ? [document.activeElement, new ClipboardEvent("paste", init)]
    : [document.elementFromPoint(x, y), new DragEvent("drop", init)];
  return target?.dispatchEvent(event) === false;
)js";

/// Where a drag keeps the data that names its files, from the engine's asking for it until the drop.
constexpr const char* kUrisKey = "quorvel-uris";

/// A file URI with a host names that computer's file, not ours of the same path.
bool names_this_computer(const char* host) {
  return host == nullptr || *host == '\0' || g_ascii_strcasecmp(host, "localhost") == 0 ||
         g_ascii_strcasecmp(host, g_get_host_name()) == 0;
}

std::vector<fs::path> local_paths(char* const* uris) {
  std::vector<fs::path> paths;
  for (; uris != nullptr && *uris != nullptr; ++uris) {
    g_autofree char* host = nullptr;
    g_autofree char* path = g_filename_from_uri(*uris, &host, nullptr);
    if (path != nullptr && names_this_computer(host)) paths.emplace_back(path);
  }
  return paths;
}

/// What cannot be read as a regular file, a folder for one, is left out.
OrderedJson read_files(const std::vector<fs::path>& paths) {
  OrderedJson files = OrderedJson::array();
  for (const fs::path& path : paths) {
    const auto content = read_file(path, kMaxFileBytes + 1);
    if (!content) continue;
    const auto* bytes = reinterpret_cast<const guchar*>(content->data());
    g_autofree char* type = g_content_type_guess(path.c_str(), bytes, content->size(), nullptr);
    g_autofree char* base64 = content->size() <= kMaxFileBytes ? g_base64_encode(bytes, content->size()) : nullptr;
    files.push_back({{"name", path.filename().string()},
                     {"type", type},
                     {"base64", base64 != nullptr ? OrderedJson(base64) : OrderedJson()}});
  }
  return files;
}

/// `where` holds the point of a drop, or nothing for a paste.
awaitable<void> hand_over(ObjectPtr<WebKitWebView> view, std::vector<fs::path> paths, OrderedJson where,
                          std::function<void(bool taken)> done) {
  std::string hand_over = co_await run_blocking([&] {
    where["limit"] = kMaxFileBytes;
    where["files"] = read_files(paths);
    return to_json_text(where);
  });
  post_to_main([target = view.release(), hand_over = std::move(hand_over), done = std::move(done)] {
    call_in_page(target, kHandOver, g_variant_new_parsed("{'handOver': <%s>}", hand_over.c_str()),
                 [target, done](const std::string& taken) {
                   done(taken == "true");
                   g_object_unref(target);
                 });
  });
}

}  // namespace

void hand_over_dropped_files(WebKitWebView* view, Runtime& runtime) {
  connect(view, "drag-data-received",
          [](WebKitWebView*, GdkDragContext* drag, int, int, GtkSelectionData* data, guint, guint) {
            // Trust boundary. A drag that began in this window names whatever path a page, a framed one too, wrote
            // into it. Only another program's drag stands for files that the user chose.
            if (gtk_drag_get_source_widget(drag) != nullptr) return;
            if (char** uris = gtk_selection_data_get_uris(data)) {
              g_object_set_data_full(G_OBJECT(drag), kUrisKey, uris,
                                     [](gpointer list) { g_strfreev(static_cast<char**>(list)); });
            }
          });
  connect(view, "drag-drop", [&runtime](WebKitWebView* self, GdkDragContext* drag, int x, int y, guint) -> gboolean {
    g_auto(GStrv) uris = static_cast<char**>(g_object_steal_data(G_OBJECT(drag), kUrisKey));
    auto paths = local_paths(uris);
    if (!paths.empty()) {
      runtime.spawn(
          hand_over(ObjectPtr<WebKitWebView>(g_object_ref(self)), std::move(paths), {{"x", x}, {"y", y}}, [](bool) {}));
    }
    // The engine finishes the drag.
    return FALSE;
  });
}

void hand_over_pasted_files(WebKitWebView* view, Runtime& runtime, char* const* uris,
                            std::function<void(bool taken)> done) {
  auto paths = local_paths(uris);
  if (paths.empty()) return done(false);
  runtime.spawn(hand_over(ObjectPtr<WebKitWebView>(g_object_ref(view)), std::move(paths), OrderedJson::object(),
                          std::move(done)));
}

}  // namespace quorvel

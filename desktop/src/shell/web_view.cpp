/*
 * Builds a view from the bottom up: storage folders, the context that uses them, the asset scheme,
 * and then the view itself. Policies and key bindings are attached last, still before any page is
 * loaded.
 */
#include "shell/web_view.h"

#include "shell/asset_scheme.h"
#include "shell/editing_keys.h"
#include "shell/file_chooser.h"
#include "shell/glib.h"
#include "shell/option_list.h"
#include "shell/page_policy.h"
#include "variant/variant.h"

namespace quorvel {

WebKitWebView* create_web_view(const AppContext& app) {
  g_autofree char* data_folder = g_build_filename(g_get_user_data_dir(), app.identifier.c_str(), nullptr);
  g_autofree char* cache_folder = g_build_filename(g_get_user_cache_dir(), app.identifier.c_str(), nullptr);
  const ObjectPtr<WebKitWebsiteDataManager> storage(webkit_website_data_manager_new(
      "base-data-directory", data_folder, "base-cache-directory", cache_folder, nullptr));
  // Both pointers drop only this function's references on return. The view keeps the context
  // alive, and the context keeps the storage.
  const ObjectPtr<WebKitWebContext> context(webkit_web_context_new_with_website_data_manager(storage.get()));
  // There is one page and it is never left: spare processes and cached pages would only cost memory.
  webkit_web_context_set_cache_model(context.get(), WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  register_asset_scheme(context.get(), app);

  WebKitWebView* view = variant::new_web_view(context.get());
  confine_to_page(view, app.page_url);
  bind_editing_keys(view);
  complete_file_chooser_filter(view);
  colour_option_lists(view);
  return view;
}

}  // namespace quorvel

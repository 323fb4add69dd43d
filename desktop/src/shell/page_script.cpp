/*
 * Runs script text in the page through the engine's asynchronous call and turns the outcome into
 * one string for the caller's callback.
 */
#include "shell/page_script.h"

#include "shell/glib.h"

namespace quorvel {

void call_in_page(WebKitWebView* view, const char* body, GVariant* arguments, PageAnswer done) {
  // The engine does not take over a floating reference.
  g_autoptr(GVariant) owned = arguments != nullptr ? g_variant_ref_sink(arguments) : nullptr;
  const auto on_value = [view, done = std::move(done)](GAsyncResult* result) {
    const ObjectPtr<JSCValue> value(webkit_web_view_call_async_javascript_function_finish(view, result, nullptr));
    // A failed call yields no value, and the conversion can yield null too. Both reach `done` as
    // the empty text, so a caller cannot tell them from an empty string.
    g_autofree char* text = value ? jsc_value_to_string(value.get()) : nullptr;
    done(text != nullptr ? text : "");
  };
  webkit_web_view_call_async_javascript_function(view, body, -1, owned, nullptr, nullptr, nullptr, AsyncReady::callback,
                                                 AsyncReady::data(on_value));
}

void ask_page(WebKitWebView* view, const char* expression, PageAnswer done) {
  call_in_page(view, (std::string("return ") + expression).c_str(), nullptr, std::move(done));
}

}  // namespace quorvel

#include "shell/bridge.h"

#include <array>
#include <cerrno>
#include <stdexcept>

#include <unistd.h>

#include "base/json_view.h"
#include "embedded_files.h"
#include "shell/page_colours.h"
#include "shell/page_script.h"

namespace quorvel {
namespace {

std::string make_secret() {
  std::array<guchar, 24> bytes{};
  if (::getentropy(bytes.data(), bytes.size()) != 0) throw std::runtime_error(os_error(errno).text);
  g_autofree char* text = g_base64_encode(bytes.data(), bytes.size());
  return text;
}

/// Trust boundary. Every frame, a sandboxed one too, can post to the message handler, and commands start shells.
/// Only the top frame of the application's own page runs this script, so only it learns the secret.
void inject_script(WebKitUserContentManager* manager, const std::string& page_url, const std::string& secret) {
  const std::string source = "(() => {\"use strict\";\n" + std::string(embedded::kBridgeScript) + "installBridge(" +
                             to_json_text(page_url) + "," + to_json_text(secret) + ");})();";
  // A pattern cannot name a port; the script compares the whole address.
  g_autoptr(GUri) page = g_uri_parse(page_url.c_str(), G_URI_FLAGS_NONE, nullptr);
  const std::string pattern = std::string(g_uri_get_scheme(page)) + "://" + g_uri_get_host(page) + "/*";
  const char* const allowed[] = {pattern.c_str(), nullptr};
  g_autoptr(WebKitUserScript) script =
      webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allowed, nullptr);
  webkit_user_content_manager_add_script(manager, script);
}

/// The engine's objects may be touched, and let go, on the main thread only: the answer carries them back there.
auto reply_once(JSCValue* message, WebKitScriptMessageReply* reply) {
  return [context = g_object_ref(jsc_value_get_context(message)),
          reply = webkit_script_message_reply_ref(reply)](const Answer& answer) {
    std::string text =
        answer ? "{\"value\":" + to_json_text(*answer) : "{\"error\":" + to_json_text(answer.error().text);
    post_to_main([context, reply, text = std::move(text) + "}"] {
      const ObjectPtr<JSCValue> value(jsc_value_new_string(context, text.c_str()));
      webkit_script_message_reply_return_value(reply, value.get());
      webkit_script_message_reply_unref(reply);
      g_object_unref(context);
    });
  };
}

/// What begins a message of the page's colours, where a command's name, a JSON text, would stand.
constexpr std::string_view kColours = "colours\n";

}  // namespace

Bridge::Bridge(WebKitWebView* view, const std::string& page_url, EventQueue& events, CallHandler on_call,
               ColoursHandler on_colours)
    : view_(g_object_ref(view)),
      events_(events),
      on_call_(std::move(on_call)),
      on_colours_(std::move(on_colours)),
      secret_(make_secret()) {
  WebKitUserContentManager* manager = webkit_web_view_get_user_content_manager(view);
  inject_script(manager, page_url, secret_);
  connect(manager, "script-message-with-reply-received::quorvel",
          [this](WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply) -> gboolean {
            receive(message, reply);
            return TRUE;
          });
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, "quorvel", nullptr);
  events_.on_new_batch([this] { post_to_main([this] { deliver_events(); }); });
}

/// A message is one text: the secret, the name as JSON, a line feed, the arguments as JSON; or the secret and the
/// page's colours. Anything else is dropped.
void Bridge::receive(JSCValue* message, WebKitScriptMessageReply* reply) {
  if (!jsc_value_is_string(message)) return;
  g_autofree char* owned_text = jsc_value_to_string(message);
  std::string_view text = owned_text == nullptr ? "" : owned_text;
  if (!text.starts_with(secret_)) return;
  text.remove_prefix(secret_.size());
  if (text.starts_with(kColours)) return receive_colours(text.substr(kColours.size()), message, reply);

  const std::size_t line_end = text.find('\n');
  auto name = json_string_value(text);
  if (line_end == std::string_view::npos || !name) return;
  on_call_({std::move(*name), std::string(text.substr(line_end + 1)), reply_once(message, reply)});
}

/// Two opaque colours and nothing else: this is no command, so it reaches no command's handler, and the page can only
/// change what is painted where it has not painted yet.
void Bridge::receive_colours(std::string_view text, JSCValue* message, WebKitScriptMessageReply* reply) {
  const auto colours = parse_page_colours(text);
  if (!colours) return;
  on_colours_(*colours);
  const ObjectPtr<JSCValue> nothing(jsc_value_new_null(jsc_value_get_context(message)));
  webkit_script_message_reply_return_value(reply, nothing.get());
}

/// One slice at a time: the next leaves when the page has worked through the last, or has died on it.
void Bridge::deliver_events() {
  if (delivering_) return;
  if (batch_.empty()) batch_ = events_.take_batch();
  if (batch_.empty()) return;
  const std::string slice = batch_.take_slice();
  delivering_ = true;
  GVariant* arguments = g_variant_new_parsed("{'slice': <%s>, 'last': <%i>}", slice.c_str(), batch_.empty() ? 1 : 0);
  call_in_page(view_.get(), "__quorvelDeliver(slice, last)", arguments, [this](const std::string&) {
    delivering_ = false;
    deliver_events();
  });
}

}  // namespace quorvel

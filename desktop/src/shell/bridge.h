#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <webkit2/webkit2.h>

#include "shell/command_call.h"
#include "shell/event_queue.h"
#include "shell/glib.h"
#include "shell/page_colours.h"

namespace quorvel {

/// The native end of `window.quorvel`: calls in, answers and events out. Main thread; lives until the process ends.
class Bridge {
 public:
  using CallHandler = std::function<void(CommandCall)>;
  /// Gets the page's colours each time they change once the page has loaded.
  using ColoursHandler = std::function<void(const PageColours&)>;

  /// Must be made before the page is loaded. Throws when the system has no randomness to give.
  Bridge(WebKitWebView* view, const std::string& page_url, EventQueue& events, CallHandler on_call,
         ColoursHandler on_colours);
  Bridge(Bridge&&) = delete;

 private:
  void receive(JSCValue* message, WebKitScriptMessageReply* reply);
  void receive_colours(std::string_view text, JSCValue* message, WebKitScriptMessageReply* reply);
  void deliver_events();

  ObjectPtr<WebKitWebView> view_;
  EventQueue& events_;
  CallHandler on_call_;
  ColoursHandler on_colours_;
  std::string secret_;
  /// What the page has not been given yet of the current batch.
  EventBatch batch_;
  bool delivering_ = false;
};

}  // namespace quorvel

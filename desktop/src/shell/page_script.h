#pragma once

#include <functional>
#include <string>

#include <webkit2/webkit2.h>

// Running our own scripts in the top frame. `done` is called whatever became of the script. Main thread only.

namespace quorvel {

/// `done` gets the function's value, awaited, as text, or the empty text when the page could not say.
using PageAnswer = std::function<void(const std::string& value)>;

/// Trust boundary: data reaches a script as arguments, never as part of its text. `arguments` is a floating dictionary
/// of the names that the function `body` uses, and is taken over; null when it uses none. The engine accepts no boolean
/// in it.
void call_in_page(
    WebKitWebView* view, const char* body, GVariant* arguments, PageAnswer done = [](const std::string&) {});

/// The value of `expression`, as `call_in_page` gives it.
void ask_page(WebKitWebView* view, const char* expression, PageAnswer done);

}  // namespace quorvel

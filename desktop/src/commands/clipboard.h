/*
 * Answers the clipboard's image as a URL, or null without one.
 */
#pragma once

#include "app.h"

namespace quorvel {

awaitable<Answer> clipboard_image(App& app);

}  // namespace quorvel

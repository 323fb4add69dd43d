#pragma once

namespace quorvel {

/// From now on GTK's dark preference, and with it the page's `prefers-color-scheme`, follows the desktop portal.
/// Does not wait for the portal; without one, GTK's own setting stands.
void follow_colour_scheme();

}  // namespace quorvel

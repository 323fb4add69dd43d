#include "shell/rendering.h"

#include <cstdlib>
#include <initializer_list>

#include <unistd.h>

namespace quorvel {

void choose_renderer() {
  for (const char* graphics_device : {"/dev/dri", "/dev/nvidiactl", "/dev/dxg"}) {
    if (::access(graphics_device, F_OK) == 0) return;
  }
  // The one setting for this, "no hardware acceleration", would also end compositing, and with it the backdrop blur.
  ::setenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1", /*replace=*/0);
}

}  // namespace quorvel

#pragma once

namespace quorvel {

/// Without a GPU the engine would paint through an emulated one, which starts slower and takes a third more memory
/// than painting on the processor does. Changes the environment, so it must run before any thread is started.
void choose_renderer();

}  // namespace quorvel

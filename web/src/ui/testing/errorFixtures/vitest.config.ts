// Test files whose runs show that the page tests' error check fails a file, run in a vitest of their own by the
// check's test; each fixture says in its name whether its file must pass or fail.
import { fileURLToPath } from "node:url";
import { defineConfig } from "vitest/config";

export default defineConfig({
  test: {
    root: fileURLToPath(new URL(".", import.meta.url)),
    include: ["*.fixture.ts"],
    environment: "jsdom",
    globals: true,
    setupFiles: ["../pageTestSetup.ts"],
    // Nothing of the run is kept, in the source tree least of all.
    cache: false,
  },
});

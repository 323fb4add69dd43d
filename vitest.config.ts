import { defineConfig } from "vitest/config";
import { EVENT_MS, HOOK_MS, TEST_MS } from "./tests/e2e/support/deadlines.js";
import { PAGE_TEST_MS } from "./web/src/base/testing/deadlines.js";

export default defineConfig({
  test: {
    projects: [
      {
        test: {
          name: "web",
          include: ["web/**/*.test.ts"],
          environment: "jsdom",
          globals: true,
          restoreMocks: true,
          testTimeout: PAGE_TEST_MS,
          setupFiles: ["web/src/ui/testing/pageTestSetup.ts"],
        },
      },
      { test: { name: "tools", include: ["tools/**/*.test.ts", "scripts/**/*.test.ts"], testTimeout: 30_000 } },
      {
        test: {
          name: "e2e",
          include: ["tests/e2e/**/*.test.ts"],
          testTimeout: TEST_MS,
          hookTimeout: HOOK_MS,
          expect: { poll: { timeout: EVENT_MS, interval: 50 } },
          // Each file runs a display, a window manager and the application's three processes.
          maxWorkers: 4,
          sequence: { groupOrder: 1 },
        },
      },
    ],
  },
});

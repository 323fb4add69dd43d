import { defineConfig } from "vitest/config";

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
          setupFiles: ["web/src/ui/testing/pageTestSetup.ts"],
        },
      },
      { test: { name: "tools", include: ["tools/**/*.test.ts", "scripts/**/*.test.ts"], testTimeout: 30_000 } },
      {
        test: {
          name: "e2e",
          include: ["tests/e2e/**/*.test.ts"],
          testTimeout: 150_000,
          hookTimeout: 60_000,
          expect: { poll: { timeout: 40_000, interval: 50 } },
          // Each file runs a display, a window manager and the application's three processes.
          maxWorkers: 4,
          sequence: { groupOrder: 1 },
        },
      },
    ],
  },
});

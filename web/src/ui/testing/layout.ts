import { vi } from "vitest";

/** jsdom lays nothing out, so it lacks these. What depends on them is tested in the real window. */
export function stubLayout(): void {
  Element.prototype.scrollIntoView = () => {};
  vi.stubGlobal(
    "ResizeObserver",
    class {
      observe() {}
      disconnect() {}
    },
  );
}

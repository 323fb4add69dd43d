import type { App } from "../../tests/e2e/support/app";

/** Runs in the page: from now on, notes the longest time between two frames. */
function watchFrames(): void {
  const watch = { longest: 0, last: performance.now(), on: true };
  const step = () => {
    const now = performance.now();
    watch.longest = Math.max(watch.longest, now - watch.last);
    watch.last = now;
    if (watch.on) requestAnimationFrame(step);
  };
  requestAnimationFrame(step);
  Reflect.set(window, "frameWatch", watch);
}

/** Runs in the page: waits until `selector` matches `count` elements, then `settleMs` more, and ends the watch. */
async function longestFrameOnceShown(selector: string, text: string, count: number, settleMs: number) {
  const frame = () => new Promise(requestAnimationFrame);
  const shown = () =>
    Array.from(document.querySelectorAll(selector)).filter((node) => node.textContent?.includes(text)).length >= count;
  while (!shown()) await frame();
  for (const end = performance.now() + settleMs; performance.now() < end; ) await frame();
  const watch = Reflect.get(window, "frameWatch");
  watch.on = false;
  return watch.longest as number;
}

export interface Shown {
  selector: string;
  text?: string;
  /** At least this many matches. */
  count?: number;
}

/**
 * The longest time between two frames of the window, in milliseconds, from just before `act` until a while after the
 * page shows what it should: work put off until after the first frame counts as well.
 */
export async function longestFrame(app: App, act: () => Promise<void>, shown: Shown): Promise<number> {
  await app.evaluate(watchFrames);
  await act();
  return app.evaluate(longestFrameOnceShown, shown.selector, shown.text ?? "", shown.count ?? 1, 1000);
}

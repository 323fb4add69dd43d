import { readFileSync } from "node:fs";
import type { App } from "../../tests/e2e/support/app";
import { childrenOf } from "../../tests/e2e/support/processes";

/** Resolves in the frame that shows the run's end, with the time since the call. */
async function untilSettled(): Promise<number> {
  const start = performance.now();
  const working = document.getElementsByClassName("working");
  for (const wanted of [1, 0]) while (working.length !== wanted) await new Promise(requestAnimationFrame);
  return performance.now() - start;
}

/** Sends a message and waits for its answer inside the page, so that no polling adds to the page's work. */
export async function timeAnswer(app: App, message: string): Promise<number> {
  await app.click(".composer textarea:enabled");
  await app.type(message);
  await app.evaluate(() => document.querySelector<HTMLElement>(".send-btn")?.click());
  return app.evaluate(untilSettled);
}

/** In milliseconds: the processor time of the thread that runs the page's scripts, styles, layout and painting. */
function pageThreadTime(app: App): number {
  const [page] = childrenOf(app.pid, "WebKitWebProcess");
  return Number.parseInt(readFileSync(`/proc/${page}/schedstat`, "utf8"), 10) / 1e6;
}

/** Slowly enough for each delta to get a frame of its own, which is the dearest way to receive them. */
export async function costPerDelta(app: App): Promise<number> {
  const deltas = 150;
  const before = pageThreadTime(app);
  await timeAnswer(app, `stream ${deltas} words every 20 ms`);
  return (pageThreadTime(app) - before) / deltas;
}

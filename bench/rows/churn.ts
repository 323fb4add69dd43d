// A long day: conversations opened, run and deleted must leave nothing behind.
import { readdirSync } from "node:fs";
import { setTimeout as sleep } from "node:timers/promises";
import { App } from "../../tests/e2e/support/app";
import { openProject, send, waitForAnswer } from "../../tests/e2e/support/conversation";
import { childrenOf } from "../../tests/e2e/support/processes";
import { proportionalMemory } from "../support/memory";
import type { Measure } from "../support/row";

/** Deleting the visible conversation opens the next one. */
async function runAndDelete(app: App, count: number): Promise<void> {
  for (let round = 0; round < count; round++) {
    await send(app, "stream 200 words every 0 ms");
    await waitForAnswer(app, "The end.");
    await app.waitForNone(".session-dot");
    await app.click(".session", "", 3);
    await app.click(".ctx-item", "Delete");
    await app.click(".ctx-item", "Click again");
    await app.waitForNone(".session");
  }
}

async function holdings(app: App) {
  await sleep(10_000);
  return {
    descriptors: readdirSync(`/proc/${app.pid}/fd`).length,
    children: childrenOf(app.pid).length,
    memory: proportionalMemory(app.pid),
  };
}

export const measure: Measure = async (desktop) => {
  const app = await App.launch(desktop);
  await openProject(app);
  const first = await holdings(app);
  await runAndDelete(app, 20);
  const early = await holdings(app);
  await runAndDelete(app, 180);
  const last = await holdings(app);
  await app.quit();

  const asAtStart = { unit: "", floorName: "at the start", atMost: 1 };
  return [
    { name: "Descriptors after 200 conversations", measured: last.descriptors, floor: first.descriptors, ...asAtStart },
    { name: "Children after 200 conversations", measured: last.children, floor: first.children, ...asAtStart },
    {
      name: "Memory after 200 conversations",
      unit: "MiB",
      measured: last.memory,
      floor: early.memory,
      floorName: "after 20",
      atMost: 1.2,
    },
  ];
};

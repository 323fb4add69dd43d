// What it costs to start the application and to leave it open.
import { dirname, join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import { App, PRODUCT } from "../../tests/e2e/support/app";
import { openProject, send, waitForAnswer } from "../../tests/e2e/support/conversation";
import type { Desktop } from "../../tests/e2e/support/desktop";
import { Home } from "../../tests/e2e/support/home";
import { statusFields, stopChild } from "../../tests/e2e/support/processes";
import { ownProcesses, proportionalMemory } from "../support/memory";
import { alternate, type Measure, type Row } from "../support/row";

const BARE_WINDOW = join(dirname(PRODUCT), "bare_window");
const BARE_PAGE = [0x123456];
/** The main panel beside the sidebar; the loading screen has only the second. */
const WORKSPACE = [0xffffff, 0xf8f8f9];
const SETTLE_MS = 15_000;
const IDLE_MS = 20_000;

/** From the start of the program until the screen itself shows all of these colours. */
async function timeToPaint(desktop: Desktop, home: Home, program: string, colours: number[]): Promise<number> {
  const began = performance.now();
  const child = desktop.spawn(program, [], home.env);
  while (!colours.every((colour) => desktop.countInMiddleRow(colour) > 100)) await sleep(2);
  const took = performance.now() - began;
  await stopChild(child);
  // For the engine's processes to go too.
  await sleep(500);
  return took;
}

function processorMs(pid: number): number {
  const MS_PER_TICK = 10;
  const ticks = ownProcesses(pid).flatMap((process) => statusFields(process).slice(11, 13));
  return ticks.reduce((sum, count) => sum + Number(count), 0) * MS_PER_TICK;
}

async function idleRow(name: string, pid: number): Promise<Row> {
  const before = processorMs(pid);
  await sleep(IDLE_MS);
  return { name, unit: "ms", measured: processorMs(pid) - before, floor: IDLE_MS, floorName: "one core", atMost: 0.01 };
}

export const measure: Measure = async (desktop) => {
  const home = new Home(desktop.folder);
  const start = await alternate(
    9,
    () => timeToPaint(desktop, home, PRODUCT, WORKSPACE),
    () => timeToPaint(desktop, home, BARE_WINDOW, BARE_PAGE),
  );

  const bare = desktop.spawn(BARE_WINDOW, [], home.env);
  await sleep(SETTLE_MS);
  const bareMemory = proportionalMemory(bare.pid ?? 0);
  await stopChild(bare);

  const app = await App.launch(desktop, { home });
  await openProject(app);
  await send(app, "say Hello");
  await waitForAnswer(app, "Hello");
  await sleep(SETTLE_MS);
  const memory = proportionalMemory(app.pid);
  const blinking = await idleRow("Idle processor time, caret blinking", app.pid);
  await app.click(".md");
  await sleep(SETTLE_MS);
  const still = await idleRow("Idle processor time, no caret", app.pid);
  await app.quit();

  const floorName = "bare window";
  return [
    { name: "From start to the painted workspace", unit: "ms", ...start, floorName, atMost: 1.4 },
    {
      name: "Idle memory with one conversation",
      unit: "MiB",
      measured: memory,
      floor: bareMemory,
      floorName,
      atMost: 1.4,
    },
    still,
    blinking,
  ];
};

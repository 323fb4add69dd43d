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

/**
 * How long the colours must still be there before a sighting counts. A frame in passing can show both of the
 * workspace's colours: the screen read while the loading screen was drawn over a white window did so in about one start
 * in ten, each time gone by the next reading, 1 to 2 ms later, and up to 100 ms before the workspace. Ten times that is
 * still far shorter than anything that lasts.
 */
const LASTING_MS = 20;

/** From the start of the program until the screen shows all of these colours, and still shows them a moment later. */
async function timeToPaint(desktop: Desktop, home: Home, program: string, colours: number[]): Promise<number> {
  const shown = () => colours.every((colour) => desktop.countInMiddleRow(colour) > 100);
  const began = performance.now();
  const child = desktop.spawn(program, [], home.env);
  let took: number;
  do {
    while (!shown()) await sleep(2);
    took = performance.now() - began;
    await sleep(LASTING_MS);
  } while (!shown());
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

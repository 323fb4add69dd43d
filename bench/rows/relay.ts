// The way from a child's standard output to a listener in the page.
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import { App } from "../../tests/e2e/support/app";
import type { Desktop } from "../../tests/e2e/support/desktop";
import { REPOSITORY } from "../../tests/e2e/support/home";
import { firstLineOf, stopChild } from "../../tests/e2e/support/processes";
import { startShellAgent, withShellAgents } from "../../tests/e2e/support/shell-agents";
import { peakMemory } from "../support/memory";
import { alternate, type Measure, median, type Row } from "../support/row";

const AGENT = "bench";
const RECORDS = 100_000;
const BATCH = 256;
const FLOOD_MIB = 1024;

interface Relayed {
  received: number;
  ms: number;
  longestStallMs: number;
}

/** Runs in the page: tells the agent to begin, and counts the records that come in order until it exits. */
async function listenInPage(agent: string, busyMs: number): Promise<Relayed> {
  let received = 0;
  let longestStallMs = 0;
  const began = performance.now();
  let lastTick = began;
  function tick() {
    longestStallMs = Math.max(longestStallMs, performance.now() - lastTick);
    lastTick = performance.now();
  }
  const ticker = setInterval(tick, 4);
  let onExit = () => {};
  const exited = new Promise<void>((resolve) => {
    onExit = resolve;
  });
  const unlisten = await window.quorvel.listen("agent", (event) => {
    const payload = event as { agent: string; kind: string; data: string };
    if (payload.agent !== agent) return;
    if (payload.kind === "exit") onExit();
    else if (Number.parseInt(payload.data.slice(5, 12), 10) === received) received++;
  });
  await window.quorvel.invoke("agent_send", { agent, line: "{}" });
  while (performance.now() < began + busyMs);
  await exited;
  tick();
  clearInterval(ticker);
  unlisten();
  return { received, ms: performance.now() - began, longestStallMs };
}

/** `script` writes `count` records that begin `{"n":0`, `{"n":1` and so on. */
async function relay(app: App, script: string, count: number, busyMs = 0): Promise<Relayed> {
  await startShellAgent(app, AGENT, 1, `read go; ${script}`);
  const relayed = await app.evaluate(listenInPage, AGENT, busyMs);
  if (relayed.received !== count) throw new Error(`only ${relayed.received} of ${count} records came in order`);
  return relayed;
}

async function smallRecords(desktop: Desktop, app: App): Promise<Row[]> {
  const records = Array.from({ length: RECORDS }, (_, n) =>
    JSON.stringify({ n, type: "message_update", assistantMessageEvent: { type: "text_delta", delta: " word" } }),
  );
  const payloads = records.map((data) => ({ agent: AGENT, generation: 1, kind: "line", data, code: null }));
  const batches = Array.from({ length: Math.ceil(RECORDS / BATCH) }, (_, index) =>
    JSON.stringify(payloads.slice(index * BATCH, (index + 1) * BATCH)),
  );
  const batchFile = app.home.write("batches", batches.join("\n"));
  app.home.write("records", records.join("\n"));

  const stalls: number[] = [];
  const times = await alternate(
    7,
    async () => {
      const { ms, longestStallMs } = await relay(app, "cat ../records", RECORDS);
      stalls.push(longestStallMs);
      return ms;
    },
    async () => {
      const bare = desktop.spawn(join(REPOSITORY, "build/release/bare_window"), [batchFile]);
      const ms = Number(await firstLineOf(bare));
      await stopChild(bare);
      return ms;
    },
  );
  return [
    { name: "100,000 records to the page", unit: "ms", ...times, floorName: "bare window, in batches", atMost: 1.5 },
    {
      name: "Longest stall meanwhile",
      unit: "ms",
      measured: median(stalls),
      floor: 50,
      floorName: "budget",
      atMost: 1,
    },
  ];
}

async function flood(app: App): Promise<Row> {
  app.home.write("rest", `,"text":"${"x".repeat(1024 * 1024)}"}\n`);
  // The window's first frames are no part of the growth.
  await sleep(2000);
  const before = peakMemory(app.pid);
  await relay(app, `for n in $(seq 0 ${FLOOD_MIB - 1}); do printf '{"n":%d' $n; cat ../rest; done`, FLOOD_MIB, 5000);
  const measured = peakMemory(app.pid) - before;
  return {
    name: "Growth under 1 GiB at a busy page",
    unit: "MiB",
    measured,
    floor: 64,
    floorName: "budget",
    atMost: 1,
  };
}

export const measure: Measure = async (desktop) => {
  const app = await App.launch(desktop, withShellAgents(desktop));
  try {
    // First, while the peak is still that of an idle program.
    const growth = await flood(app);
    return [...(await smallRecords(desktop, app)), growth];
  } finally {
    await app.quit();
  }
};

import { App } from "../../tests/e2e/support/app";
import { openProject, openSession, saveSession, send } from "../../tests/e2e/support/conversation";
import type { Desktop } from "../../tests/e2e/support/desktop";
import { Home } from "../../tests/e2e/support/home";
import { childrenOf } from "../../tests/e2e/support/processes";
import { alternate, type Measure, type Row } from "../support/row";
import { costPerDelta, timeAnswer } from "../support/streaming";

const ROUNDS = 5;
const LONG = 2000;
const SHORT = 20;
const floorName = "with 20 messages";

/**
 * One key a frame, each timed until the page is laid out again. The clock ticks in milliseconds, so the figure is a
 * mean; the slowest quarter is left out, because there the system ran something else.
 */
async function timeKeystrokes(count: number): Promise<number> {
  const times: number[] = [];
  for (let key = 0; key < count; key++) {
    await new Promise((next) => requestAnimationFrame(() => setTimeout(next)));
    const start = performance.now();
    document.execCommand("insertText", false, key % 6 === 5 ? " " : "a");
    await Promise.resolve();
    document.body.getBoundingClientRect();
    times.push(performance.now() - start);
  }
  if (!document.querySelector(".working")) throw new Error("the stream ended too early");
  document.execCommand("selectAll");
  document.execCommand("delete");
  const kept = times.sort((a, b) => a - b).slice(0, 0.75 * count);
  return kept.reduce((sum, time) => sum + time) / kept.length;
}

async function costPerKeystroke(app: App): Promise<number> {
  await send(app, "stream 100000 words every 20 ms");
  await app.waitFor(".working");
  const cost = await app.evaluate(timeKeystrokes, 150);
  await app.click(".stop-btn");
  await app.waitForNone(".working");
  return cost;
}

/** From the click to the frame after the one that shows the last answer. It includes the start of the agent. */
async function timeOpening(title: string): Promise<number> {
  const rows = Array.from(document.querySelectorAll<HTMLElement>(".session"));
  const start = performance.now();
  rows.find((row) => row.textContent?.includes(title))?.click();
  for (let shown = false; !shown; await new Promise(requestAnimationFrame)) {
    shown = document.querySelector(".msg:last-child")?.textContent?.includes(`${title}, answer`) ?? false;
  }
  return performance.now() - start;
}

async function launchWith(desktop: Desktop, sessions: Record<string, number>): Promise<App> {
  const home = new Home(desktop.folder);
  for (const [title, messageCount] of Object.entries(sessions)) saveSession(home, title, messageCount);
  const app = await App.launch(desktop, { home });
  await openProject(app);
  return app;
}

async function measureStreaming(desktop: Desktop): Promise<Row[]> {
  const app = await launchWith(desktop, { Long: LONG, Short: SHORT });
  const inSession = (title: string, cost: (app: App) => Promise<number>) => async () => {
    await openSession(app, title);
    return cost(app);
  };
  const delta = await alternate(ROUNDS, inSession("Long", costPerDelta), inSession("Short", costPerDelta));
  const key = await alternate(ROUNDS, inSession("Long", costPerKeystroke), inSession("Short", costPerKeystroke));
  await app.quit();
  return [
    { name: "A delta into 2,000 messages", unit: "ms", ...delta, floorName, atMost: 1.5 },
    { name: "A keystroke meanwhile", unit: "ms", ...key, floorName, atMost: 1.5 },
  ];
}

async function measureOpening(desktop: Desktop): Promise<Row> {
  // A session that has been opened stays open, so every round needs its own.
  const titles = (name: string) => Array.from({ length: ROUNDS }, (_, round) => `${name} ${round}`);
  const [long, short] = [titles("Long"), titles("Short")];
  const app = await launchWith(
    desktop,
    Object.fromEntries([...long.map((title) => [title, LONG]), ...short.map((title) => [title, SHORT])]),
  );
  const openNext = (waiting: string[]) => async () => {
    await app.waitFor(".composer textarea:enabled");
    return app.evaluate(timeOpening, waiting.pop() ?? "");
  };
  await app.waitFor(".session");
  const times = await alternate(ROUNDS, openNext(long), openNext(short));
  await app.quit();
  return { name: "Opening a session of 2,000 messages", unit: "ms", ...times, floorName, atMost: 5 };
}

/** The visible answer comes as fast as the page takes it; each of the others at 100 words a second, like a fast model's. */
async function measureBackground(desktop: Desktop): Promise<Row> {
  const app = await launchWith(desktop, {});
  const newChat = async () => {
    await app.click(".nav-item", "New Task");
    await app.waitFor(".welcome");
  };
  for (let count = 0; count < 8; count++) {
    if (count > 0) await newChat();
    await send(app, "stream 100000 words every 10 ms");
    await app.waitFor(".md");
  }
  const background = childrenOf(app.pid, "--mode rpc");
  if (background.length !== 8) throw new Error(`${background.length} agents stream instead of 8`);
  const signal = (name: NodeJS.Signals) => {
    for (const agent of background) process.kill(agent, name);
  };
  const timeVisible = (others: NodeJS.Signals) => async () => {
    signal(others);
    await newChat();
    return timeAnswer(app, "stream 20000 words every 0 ms");
  };
  try {
    // This figure is wall time across several processes, the most exposed to whatever else the machine does.
    const times = await alternate(2 * ROUNDS + 1, timeVisible("SIGCONT"), timeVisible("SIGSTOP"));
    return {
      name: "20,000 deltas beside eight streaming conversations",
      unit: "ms",
      ...times,
      floorName: "alone",
      atMost: 1.25,
    };
  } finally {
    signal("SIGCONT");
    await app.quit();
  }
}

export const measure: Measure = async (desktop) => [
  ...(await measureStreaming(desktop)),
  await measureBackground(desktop),
  await measureOpening(desktop),
];

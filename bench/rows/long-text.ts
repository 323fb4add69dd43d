// Texts without white space, which agents print all the time, against the same number of bytes of prose.
import { setTimeout as sleep } from "node:timers/promises";
import { App } from "../../tests/e2e/support/app";
import { openProject, saveMessages } from "../../tests/e2e/support/conversation";
import type { Desktop } from "../../tests/e2e/support/desktop";
import { Home } from "../../tests/e2e/support/home";
import { longText } from "../../tools/offline-cli/agent/samples.js";
import { proportionalMemory } from "../support/memory";
import { type Measure, median, type Row } from "../support/row";

const ROUNDS = 3;
const SIZES = [2, 16];
const KINDS = { word: "one word", base64: "one base64 line", code: "minified code" };
/** Kept in whole lines, which cost most where they are longest: measured in answers and outputs of the smaller size. */
const LINES = { lines: "code in lines of 48 KiB" };
const STALL_BUDGET = 100;

interface Timed {
  ms: number;
  longestStallMs: number;
}

/**
 * Runs in the page: starts a ticker, does what `act` names, and resolves in the frame in which `isShown` holds, with
 * the time since the start and the longest that the page went without running a task.
 */
async function timeInPage(act: "send" | "open-output" | string): Promise<Timed> {
  const frame = () => new Promise(requestAnimationFrame);
  const start = performance.now();
  let lastTick = start;
  let longestStallMs = 0;
  const tick = () => {
    longestStallMs = Math.max(longestStallMs, performance.now() - lastTick);
    lastTick = performance.now();
  };
  const ticker = setInterval(tick, 4);
  const working = document.getElementsByClassName("working");
  const click = (selector: string) => Array.from(document.querySelectorAll<HTMLElement>(selector)).at(-1)?.click();
  if (act === "send" || act === "open-output") {
    click(".send-btn");
    for (const wanted of [1, 0]) while (working.length !== wanted) await frame();
  }
  if (act === "open-output") {
    click(".timeline-toggle");
    await frame();
    click(".timeline-row");
    while (!document.querySelector(".terminal-body")) await frame();
  } else if (act !== "send") {
    const title = act;
    Array.from(document.querySelectorAll<HTMLElement>(".session"))
      .find((row) => row.textContent?.includes(title))
      ?.click();
    const last = () => document.querySelector(".msg:last-child .md > p:last-child")?.textContent ?? "";
    while (!last().includes(`end of ${title}`)) await frame();
  }
  await frame();
  tick();
  clearInterval(ticker);
  return { ms: performance.now() - start, longestStallMs };
}

const FIELD = ".composer textarea:enabled";

async function answer(app: App, message: string, act: "send" | "open-output"): Promise<Timed> {
  await app.click(FIELD);
  await app.type(message);
  return app.evaluate(timeInPage, act);
}

type Kind = keyof typeof KINDS | keyof typeof LINES | "prose";

/** The kinds measured at a size, live or in a reopened session, with their names in the rows. */
function kindsOf(mebibytes: number, reopened: boolean): Record<string, string> {
  return mebibytes === Math.min(...SIZES) && !reopened ? { ...KINDS, ...LINES } : KINDS;
}

/** Prose, the floor, and then the kinds held against it. */
const withProse = (names: Record<string, string>) => ["prose", ...Object.keys(names)] as Kind[];

/**
 * Each kind in turn, round after round, so that the machine's moods hit all alike. Every round has a window of its
 * own: a conversation keeps what it was shown, and a dozen texts of 16 MiB would fill the machine.
 */
async function byKind(
  desktop: Desktop,
  home: Home | undefined,
  names: Record<string, string>,
  measure: (app: App, kind: Kind, round: number) => Promise<Timed>,
): Promise<Map<Kind, Timed[]>> {
  const kinds = withProse(names);
  const times = new Map<Kind, Timed[]>(kinds.map((kind) => [kind, []]));
  for (let round = 0; round < ROUNDS; round++) {
    const app = await App.launch(desktop, { home });
    try {
      await openProject(app);
      for (const kind of kinds) {
        const timed = await measure(app, kind, round);
        times.get(kind)?.push(timed);
        if (kind !== "prose") stalls.push(timed.longestStallMs);
      }
    } finally {
      await app.quit();
    }
  }
  return times;
}

/** The longest stalls of the texts without white space, from every round of every row. */
const stalls: number[] = [];

const withinBudget = (name: string, measured: number, budget: number): Row => ({
  name,
  unit: "ms",
  measured,
  floor: budget,
  floorName: "budget",
  atMost: 1,
});

function rowsOf(place: string, mebibytes: number, names: Record<string, string>, times: Map<Kind, Timed[]>): Row[] {
  const ms = (kind: Kind) => median((times.get(kind) ?? []).map((timed) => timed.ms));
  return Object.entries(names).map(([kind, name]) => ({
    name: `${mebibytes} MiB as ${name}, ${place}`,
    unit: "ms",
    measured: ms(kind as Kind),
    floor: ms("prose"),
    floorName: `${mebibytes} MiB of prose`,
    atMost: 3,
  }));
}

async function memoryAfterAnswer(desktop: Desktop): Promise<Row> {
  const app = await App.launch(desktop);
  try {
    await openProject(app);
    // The window's first frames are no part of the growth.
    await sleep(2000);
    const before = proportionalMemory(app.pid);
    await answer(app, "dump 16384 kib of word", "send");
    await sleep(2000);
    return {
      name: "Memory after a 16 MiB answer in one word",
      unit: "MiB",
      measured: proportionalMemory(app.pid) - before,
      floor: 16,
      floorName: "the text itself",
      atMost: 2,
    };
  } finally {
    await app.quit();
  }
}

async function inAnswers(desktop: Desktop): Promise<Row[]> {
  const rows: Row[] = [];
  for (const mebibytes of SIZES) {
    const names = kindsOf(mebibytes, false);
    const times = await byKind(desktop, undefined, names, (app, kind) =>
      answer(app, `dump ${mebibytes * 1024} kib of ${kind}`, "send"),
    );
    rows.push(...rowsOf("in an answer", mebibytes, names, times));
  }
  for (const mebibytes of SIZES) {
    const names = kindsOf(mebibytes, false);
    const times = await byKind(desktop, undefined, names, (app, kind) =>
      answer(app, `dump ${mebibytes * 1024} kib of ${kind} as output`, "open-output"),
    );
    rows.push(...rowsOf("in a tool's output", mebibytes, names, times));
  }
  return rows;
}

async function inSavedSessions(desktop: Desktop): Promise<Row[]> {
  const home = new Home(desktop.folder);
  // A session that has been opened stays open, so every round needs its own.
  const title = (mebibytes: number, kind: Kind, round: number) => `${kind} ${mebibytes} ${round}`;
  for (const mebibytes of SIZES) {
    for (const kind of withProse(kindsOf(mebibytes, true))) {
      for (let round = 0; round < ROUNDS; round++) {
        const named = title(mebibytes, kind, round);
        const text = `${longText(kind, mebibytes * 1024 * 1024)}\n\nThe end of ${named}.`;
        saveMessages(home, named, [
          { role: "user", content: named },
          { role: "assistant", content: [{ type: "text", text }] },
        ]);
      }
    }
  }
  const rows: Row[] = [];
  for (const mebibytes of SIZES) {
    const names = kindsOf(mebibytes, true);
    const times = await byKind(desktop, home, names, async (app, kind, round) => {
      await app.waitFor(".session");
      await app.waitFor(FIELD);
      return app.evaluate(timeInPage, title(mebibytes, kind, round));
    });
    rows.push(...rowsOf("in a reopened saved session", mebibytes, names, times));
  }
  return rows;
}

/** Deltas that each skip far past the end of their message. */
async function burst(desktop: Desktop): Promise<Row[]> {
  const app = await App.launch(desktop);
  try {
    await openProject(app);
    const timed = await answer(app, "skip 3000 times by 1000 slots", "send");
    return [
      withinBudget("3,000 deltas, each 1,000 slots past the end", timed.ms, 1000),
      withinBudget("Longest stall meanwhile", timed.longestStallMs, STALL_BUDGET),
    ];
  } finally {
    await app.quit();
  }
}

export const measure: Measure = async (desktop) => {
  // First, while nothing else has been shown in this desktop.
  const rows = [await memoryAfterAnswer(desktop), ...(await inAnswers(desktop)), ...(await inSavedSessions(desktop))];
  rows.push(withinBudget("Longest stall among all of these", Math.max(...stalls), STALL_BUDGET));
  return [...rows, ...(await burst(desktop))];
};

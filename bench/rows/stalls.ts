// The longest frame of what a user does many times a day, against the same thing with little to show.
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { App } from "../../tests/e2e/support/app";
import { openProject, saveMessages } from "../../tests/e2e/support/conversation";
import type { Desktop } from "../../tests/e2e/support/desktop";
import { Home } from "../../tests/e2e/support/home";
import { git } from "../../tests/support/git";
import { longestFrame } from "../support/frames";
import { alternate, type Measure, median, type Row } from "../support/row";
import { saveConversation, saveSearchable, showConversation, showPalette } from "../support/showings";

const ROUNDS = 5;
const STALL_BUDGET = 100;
const FILES = 2000;
const SESSIONS = 60;
/** Each row's longest frame, against the same with little to show. */
const RATIO = { unit: "ms", atMost: 1.5 };

async function reopening(desktop: Desktop): Promise<Row> {
  const home = new Home(desktop.folder);
  // A session that has been opened stays open, so every round needs its own.
  const titles = (name: string, messageCount: number) =>
    Array.from({ length: ROUNDS }, (_, round) => {
      const title = `${name} ${round}`;
      saveConversation(home, title, messageCount);
      return title;
    });
  const [long, short] = [titles("Long", 510), titles("Short", 20)];
  const app = await App.launch(desktop, { home });
  try {
    await openProject(app);
    await app.waitFor(".session");
    const openNext = (waiting: string[]) => () => showConversation(app, waiting.pop() ?? "");
    const frames = await alternate(ROUNDS, openNext(long), openNext(short));
    return { name: "Reopening a conversation of 510 messages", ...frames, floorName: "with 20 messages", ...RATIO };
  } finally {
    await app.quit();
  }
}

/** From one result to many, in a window that has not shown the palette before, and then in one that has. */
async function searching(desktop: Desktop): Promise<Row> {
  const home = new Home(desktop.folder);
  saveSearchable(home);
  const first: number[] = [];
  const second: number[] = [];
  for (let round = 0; round < ROUNDS; round++) {
    const app = await App.launch(desktop, { home });
    try {
      await openProject(app);
      await app.waitFor(".session");
      first.push(await showPalette(app));
      second.push(await showPalette(app));
    } finally {
      await app.quit();
    }
  }
  return {
    name: "The search palette's first showing of many results",
    measured: median(first),
    floor: median(second),
    floorName: "its second showing",
    ...RATIO,
  };
}

/** A repository of files with a history of conversations, or nothing. */
function makeFolder(home: Home, name: string, full: boolean): void {
  const folder = join(home.path, name);
  mkdirSync(folder);
  if (!full) return;
  for (let file = 0; file < FILES; file++) {
    const area = join(folder, `src/area${file % 20}`);
    mkdirSync(area, { recursive: true });
    writeFileSync(join(area, `part${file}.ts`), `export const part${file} = ${file};\n`);
  }
  git(folder, ["init", "-q"]);
  git(folder, ["add", "."]);
  git(folder, ["commit", "-qm", "Start"]);
  for (let session = 0; session < SESSIONS; session++) {
    const title = `${name}: the parser, part ${session}`;
    saveMessages(home, title, [{ role: "user", content: title }], folder);
  }
}

async function openingFolders(desktop: Desktop): Promise<Row> {
  const home = new Home(desktop.folder);
  const names = (kind: string, full: boolean) =>
    Array.from({ length: ROUNDS }, (_, round) => `${kind}${round}`).map((name) => {
      makeFolder(home, name, full);
      return name;
    });
  const [full, empty] = [names("full", true), names("empty", false)];
  home.write(
    ".quorvel/agent/desktop.json",
    JSON.stringify({ recent_projects: [...full, ...empty].map((name) => join(home.path, name)) }),
  );
  const app = await App.launch(desktop, { home });
  try {
    await app.waitFor(".welcome-chip");
    // A folder that has been opened keeps its conversation, so every round needs its own.
    const openNext = (waiting: string[]) => async () => {
      const name = waiting.pop() ?? "";
      // The welcome screen names the folder once its agent has started.
      return longestFrame(app, () => app.click(".folder-row", name), { selector: ".welcome", text: name });
    };
    const frames = await alternate(ROUNDS, openNext(full), openNext(empty));
    return {
      name: `Opening a folder of ${FILES.toLocaleString("en-US")} files and ${SESSIONS} conversations`,
      ...frames,
      floorName: "an empty folder",
      ...RATIO,
    };
  } finally {
    await app.quit();
  }
}

export const measure: Measure = async (desktop) => {
  const rows = [await reopening(desktop), await searching(desktop), await openingFolders(desktop)];
  const longest = Math.max(...rows.map(({ measured }) => measured));
  return [
    ...rows,
    {
      name: "Longest of these frames",
      unit: "ms",
      measured: longest,
      floor: STALL_BUDGET,
      floorName: "budget",
      atMost: 1,
    },
  ];
};

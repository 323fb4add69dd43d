import { existsSync, readdirSync, utimesSync } from "node:fs";
import { join } from "node:path";
import { expect, it } from "vitest";
import { git } from "../support/git";
import type { App } from "./support/app";
import { openProject, saveSession, send, waitForAnswer } from "./support/conversation";
import { setUpDesktop } from "./support/fixtures";
import { Home } from "./support/home";
import { until } from "./support/processes";

const { desktop, launch } = setUpDesktop();

const SHOWN = ".folder-sessions-wrap.open";
const titles = (app: App) => app.texts(`${SHOWN} .session-title`);
const focusedText = (app: App) => app.evaluate(() => document.activeElement?.textContent);

async function chooseFromMenu(app: App, row: string, ...items: string[]) {
  await app.click(row, "", 3);
  for (const item of items) await app.click(".ctx-item", item);
}

async function chat(app: App, text: string) {
  await send(app, `say ${text}`);
  await waitForAnswer(app, text);
}

it("keeps a new workspace's session over a restart, and renames, forks, archives and deletes it", async () => {
  const first = await launch();
  const { home } = first;
  await first.click(".nav-item", "New Task");
  await first.waitFor(".new-task-modal");
  await first.type("Çay: notes");
  await first.press("Return");
  await first.waitFor(".folder-row.active", "Çay- notes");
  expect(existsSync(join(home.agentDir, "workspaces/Çay- notes"))).toBe(true);
  await chat(first, "Good morning");
  await expect.poll(() => titles(first)).toEqual(["say Good morning"]);
  await first.quit();

  const app = await launch({ home });
  await app.click(".folder-row", "Çay- notes");
  // No agent holds the session yet, so the application itself appends the name, and the agent then has to read it.
  await chooseFromMenu(app, ".session", "Rename");
  // The engine's own length limit would count UTF-16 units and stop at 100 emoji.
  await app.type("😀".repeat(150));
  await app.type("😀".repeat(60));
  const field = ".session-rename";
  expect(await app.evaluate((found) => document.querySelector<HTMLInputElement>(found)?.value, field)).toBe(
    "😀".repeat(200),
  );
  await app.evaluate((found) => document.querySelector<HTMLInputElement>(found)?.select(), field);
  await app.type("Greetings");
  await app.press("Return");
  await app.click(".session", "Greetings");
  await app.waitFor(".md", "Good morning");
  await app.waitForNone(".session-dot");

  await chooseFromMenu(app, ".session", "Fork");
  await app.waitFor(".is-branch .session.active", "Greetings (branch)");
  await app.click(".icon-btn", "Back");
  await expect.poll(() => app.texts(".topbar-title")).toEqual(["Greetings"]);
  await app.waitForNone(".session-dot");

  await chooseFromMenu(app, ".is-branch .session", "Archive");
  await expect.poll(() => titles(app)).toEqual(["Greetings"]);
  await app.click(".side-title-btn", "Archived (1)");
  await chooseFromMenu(app, ".side-section-spaced .session", "Delete", "Click again");
  await app.waitForNone(".side-title-btn");
  const files = readdirSync(join(home.agentDir, "sessions"), { recursive: true, encoding: "utf8" });
  expect(files.filter((file) => file.endsWith(".jsonl"))).toHaveLength(1);
});

it("moves to the branch that /branch makes, and leaves the parent whole", async () => {
  const app = await launch();
  await openProject(app);
  for (const text of ["one", "two"]) await chat(app, text);
  await expect.poll(() => titles(app)).toEqual(["say one"]);

  await send(app, "/branch");
  await app.waitFor(".is-branch .session.active", "say one (branch)");
  await expect.poll(() => app.texts(".topbar-title")).toEqual(["say one (branch)"]);
  expect(await app.texts(".user-text")).toEqual(["say one", "say two"]);

  await app.click(".session-item:not(.is-branch) .session", "say one");
  await app.waitFor(".session-item:not(.is-branch) .session.active", "say one");
  await expect.poll(() => app.texts(".topbar-title")).toEqual(["say one"]);
  await chat(app, "three");
  expect(await app.texts(".user-text")).toEqual(["say one", "say two", "say three"]);
  await app.click(".is-branch .session", "say one (branch)");
  await app.waitFor(".is-branch .session.active", "say one (branch)");
  await expect.poll(() => app.texts(".user-text")).toEqual(["say one", "say two"]);
});

it("opens a repository through the native picker, and is driven by the keyboard from there", async () => {
  const home = new Home(desktop.folder);
  const name = "my repo";
  const repository = join(home.path, name);
  // The picker would complete a typed path into an only subfolder.
  for (const file of ["docs/çay.txt", "src/main.c"]) home.write(`${name}/${file}`, "");
  git(repository, ["init", "--initial-branch=trunk"]);
  git(repository, ["commit", "--allow-empty", "-m", "Start"]);
  const app = await launch({ home });

  await app.click(".side-section-head .icon-btn");
  const picker = await desktop.findWindow("^Choose a project folder$", app.pid);
  // Typed from the folder that the picker opens on, the home. The whole path can hold a letter that the keyboard map
  // lacks, as a temporary folder's may: xdotool types it by remapping a key for a moment, and a busy program reads the
  // key once the map is back.
  desktop.xdotool("windowactivate", "--sync", picker, "key", "ctrl+l", "type", name);
  // The picker ignores Enter until it has checked the path. One Enter too many must not press the button again.
  await app.evaluate(() => document.querySelector<HTMLElement>(".side-section-head .icon-btn")?.blur());
  await until("the picker to answer", async () => {
    desktop.xdotool("key", "Return");
    return (await app.texts(".folder-row.active")).length > 0;
  });
  expect(await app.texts(".folder-row.active")).toEqual([name]);
  await app.waitFor(".meta-branch", "trunk*");
  await chat(app, "First");

  await app.focus(".session");
  await app.press("Menu");
  await expect.poll(() => focusedText(app)).toBe("Rename");
  await app.press("Up");
  expect(await focusedText(app)).toBe("Delete");
  await app.press("Escape", "shift+F10", "Return");
  await app.type("Renamed");
  await app.press("Return");
  await expect.poll(() => focusedText(app)).toBe("Renamed");

  await app.press("ctrl+k");
  await app.waitFor(".search-modal");
  await app.press("Down", "Down", "Down");
  expect(await focusedText(app)).toBe(`project${home.project}`);
  await app.press("Return");
  await app.waitFor(".folder-row.active", "project");

  // Typing on a result goes on in the field, and Enter takes the first match.
  await app.press("ctrl+k", "Down", "m", "y", "space", "r", "Return");
  await app.waitFor(".folder-row.active", "my repo");
  await app.waitForNone(".search-modal");
});

/** The focused row's title, whether it shows the ring, and whether the sidebar shows all of it. */
const focusedRow = (app: App) =>
  app.evaluate(() => {
    const focused = document.activeElement ?? document.body;
    const row = focused.getBoundingClientRect();
    const sidebar = document.querySelector(".sidebar-scroll")?.getBoundingClientRect();
    const inSight = sidebar && row.top >= sidebar.top && row.bottom <= sidebar.bottom;
    const list = focused.closest(".folder-list") ? "under the folder" : "elsewhere";
    const ring = getComputedStyle(focused).outlineStyle === "solid" ? "ringed" : "bare";
    return `${focused.querySelector(".session-title")?.textContent} ${list} ${ring} ${inSight ? "in sight" : "hidden"}`;
  });

/** Scrolls the sidebar to its end, and gives the row the focus there. */
async function scrollToRow(app: App, title: string) {
  await app.waitFor(".session-title", title);
  await app.evaluate((wanted) => {
    const sidebar = document.querySelector(".sidebar-scroll");
    if (sidebar) sidebar.scrollTop = sidebar.scrollHeight;
    const titles = [...document.querySelectorAll(".session-title")];
    titles
      .find((found) => found.textContent === wanted)
      ?.closest("button")
      ?.focus({ preventScroll: true });
  }, title);
}

it("keeps the keyboard's place in a long list of sessions as rows are deleted and renamed", async () => {
  const home = new Home(desktop.folder);
  const newest = Date.now() / 1000 - 60;
  for (let n = 1; n <= 60; n++) {
    const file = saveSession(home, `s${n}`, 4);
    utimesSync(file, newest - n * 60, newest - n * 60);
  }
  const app = await launch({ home });
  await openProject(app);
  const title = (n: number | string) => `s${n}, question 1`;

  await scrollToRow(app, title(51));
  await app.press("shift+F10", "Up", "Return", "Return");
  await expect.poll(() => focusedRow(app)).toBe(`${title(52)} elsewhere ringed in sight`);

  await scrollToRow(app, title(60));
  await app.press("shift+F10", "Up", "Return", "Return");
  await expect.poll(() => focusedRow(app)).toBe(`${title(59)} elsewhere ringed in sight`);

  await scrollToRow(app, title(58));
  await app.press("shift+F10", "Up", "Up", "Return");
  await expect.poll(() => focusedRow(app)).toBe(`${title(59)} elsewhere ringed in sight`);

  await scrollToRow(app, title(50));
  await app.press("shift+F10", "Return");
  await app.waitFor(".session-rename");
  await app.type("Renamed");
  await app.press("Return");
  await expect.poll(() => focusedRow(app)).toBe("Renamed under the folder ringed in sight");
  expect(await titles(app)).toEqual(["Renamed", title(1), title(2), title(3)]);
});

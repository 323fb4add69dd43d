import { expect, it } from "vitest";
import type { App } from "./support/app";
import { openProject, send, waitForAnswer } from "./support/conversation";
import { setUpDesktop } from "./support/fixtures";

const { launch } = setUpDesktop();

const PILL = ".changes-pill-wrap";
/** One above the composer, one below it. */
const WIDGETS = [".ext-widgets:has(+ .composer-wrap)", ".composer-wrap + .ext-widgets"];

/** What the chat column is made of, each a box of its own that nothing else may cover. */
const COLUMN_PARTS = [
  ".main > :not(.todo-wrap, .composer-wrap)",
  ".todo-panel",
  ".composer-floating-bar > *",
  ".composer-wrap > :not(.composer-floating-bar, .sr-only-input)",
  ".composer > *",
].join(", ");

/** Which of the expected parts are missing, and each part that overlaps another or leaves the panel. */
function measureColumn(parts: string, expected: string[]) {
  const panel = document.querySelector(".main")?.getBoundingClientRect() ?? new DOMRect();
  const shown = Array.from(document.querySelectorAll(parts)).filter((part) => part.getClientRects().length > 0);
  const boxes = shown.map((part) => ({ part, name: part.className, box: part.getBoundingClientRect() }));
  const overlap = (a: (typeof boxes)[number], b: (typeof boxes)[number]) =>
    !a.part.contains(b.part) &&
    Math.min(a.box.right, b.box.right) - Math.max(a.box.left, b.box.left) > 0.5 &&
    Math.min(a.box.bottom, b.box.bottom) - Math.max(a.box.top, b.box.top) > 0.5;
  const inside = ({ left, top, right, bottom }: DOMRect) =>
    left >= panel.left && top >= panel.top && right <= panel.right + 0.5 && bottom <= panel.bottom + 0.5;
  const faults = boxes.flatMap((one, index) => [
    ...(inside(one.box) ? [] : [`${one.name} leaves the panel`]),
    ...boxes.slice(index + 1).flatMap((other) => (overlap(one, other) ? [`${one.name} covers ${other.name}`] : [])),
  ]);
  const missing = expected.filter((selector) => !shown.some((part) => part.matches(selector)));
  return { missing, faults };
}

async function expectColumn(app: App, ...expected: string[]) {
  const base = [".topbar", ".messages", ".composer", ".composer-meta"];
  const measured = await app.evaluate(measureColumn, COLUMN_PARTS, [...base, ...expected]);
  expect(measured).toEqual({ missing: [], faults: [] });
}

async function answer(app: App, instructions: string, closing: string) {
  await send(app, `${instructions}, then say ${closing}`);
  await waitForAnswer(app, closing);
}

it.each([
  [1180, 780],
  [820, 560],
])("lays the chat column out at %ix%i without one part over another", async (width, height) => {
  const app = await launch();
  await app.resize(width, height);
  await openProject(app);
  await send(app, "/permissions auto");

  // The pill comes first and the task list after it: the room for either must not depend on the order.
  await answer(app, "write notes.txt: hello", "Written.");
  await expectColumn(app, PILL);
  await answer(app, "tasks", "Four tasks.");
  await expectColumn(app, PILL, ".todo-panel");
  await answer(app, "widget above Build passed\\nAll 212 tests, then widget below Deployed", "Widgets.");
  await expectColumn(app, PILL, ".todo-panel", ...WIDGETS);
  await answer(app, "tasks 10", "Ten tasks.");
  expect(await app.texts(".todo-row")).toHaveLength(10);
  await expectColumn(app, PILL, ".todo-panel", ...WIDGETS);

  // A follow-up waits while the agent works: in the low window the task list makes room for it.
  await send(app, "wait for go, then say Went.");
  await send(app, "say Queued.");
  await app.waitFor(".composer-queue-text", "say Queued.");
  await expectColumn(app, PILL, ".todo-panel", ...WIDGETS, ".composer-queue");
  app.home.write("project/go", "");
  await waitForAnswer(app, "Queued.");
  await answer(app, "widget above, then widget below", "No widgets.");
  await expectColumn(app, PILL, ".todo-panel");

  await app.evaluate(() => document.querySelector(".messages")?.scrollTo({ top: 0 }));
  await app.waitFor(".scroll-bottom-btn");
  await expectColumn(app, PILL, ".todo-panel", ".scroll-bottom-btn");
});

/**
 * What the month names of the heat map must be on every day, in any language: the month of today is the last; those shown
 * are whole, inside the row and apart; a hidden one after the first shown would run into a shown one that names at least
 * as many columns.
 */
async function monthNameFaults(): Promise<string[]> {
  // The names are chosen when the engine reports the row's new size, before it paints: a look at once after a change
  // would see the names chosen for the old size.
  await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  const row = document.querySelector(".activity-months")?.getBoundingClientRect() ?? new DOMRect();
  const names = Array.from(document.querySelectorAll<HTMLElement>(".activity-month-name"), (name) => {
    const { left, right } = name.getBoundingClientRect();
    const shown = getComputedStyle(name).visibility === "visible";
    const text = name.textContent ?? "";
    return { text, left: left - row.left, right: right - row.left, columns: Number(name.dataset.columns), shown };
  });
  const today = new Intl.DateTimeFormat(document.documentElement.lang, { month: "short" }).format(new Date());
  const shown = names.filter((name) => name.shown);
  const first = names.findIndex((name) => name.shown);
  const near = (a: (typeof names)[number], b: (typeof names)[number]) => a.left < b.right + 6 && b.left < a.right + 6;
  const pairs = shown.flatMap((name, index) => shown.slice(index + 1).map((other) => [name, other] as const));
  return [
    ...(names.at(-1)?.text === today ? [] : [`the last name is not ${today}`]),
    ...shown.flatMap(({ text, left, right }) => (left >= 0 && right <= row.width ? [] : [`${text} leaves the row`])),
    ...pairs.flatMap(([name, other]) => (near(name, other) ? [`${name.text} touches ${other.text}`] : [])),
    ...names
      .filter((name, index) => !name.shown && index > first)
      .filter((name) => !shown.some((other) => near(name, other) && other.columns >= name.columns))
      .map(({ text }) => `${text} is hidden`),
  ];
}

it("shows the heat map's month names whole and apart, however narrow the conversation", async () => {
  const app = await launch();
  await openProject(app);
  await app.waitFor(".activity-month-name");
  const expectMonthNames = async () => expect(await app.evaluate(monthNameFaults)).toEqual([]);
  await expectMonthNames();

  await app.click(".topbar-panel-icons .icon-btn");
  await app.click(".inspector-tab", "Browser");
  await app.waitFor(".workspace.inspector-browser");
  await expectMonthNames();
  await app.resize(820, 560);
  await expectMonthNames();
});

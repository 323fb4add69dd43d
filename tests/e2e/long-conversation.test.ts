import { expect, it } from "vitest";
import type { App } from "./support/app";
import { openProject, openSession, saveMessages, saveSession, send, waitForAnswer } from "./support/conversation";
import { setUpDesktop } from "./support/fixtures";
import { Home } from "./support/home";

const { desktop, launch } = setUpDesktop();

async function openLong(messageCount: number): Promise<App> {
  const home = new Home(desktop.folder);
  saveSession(home, "Long", messageCount);
  const app = await launch({ home });
  await openProject(app);
  await openSession(app, "Long");
  return app;
}

function distanceToEnd(app: App): Promise<number> {
  return app.evaluate(() => {
    const list = document.querySelector(".messages");
    return list ? list.scrollHeight - list.scrollTop - list.clientHeight : Number.NaN;
  });
}

/** Scrolls up to the first question, and answers every step in which the text moved by anything but that step. */
async function scrollToStart(): Promise<number[]> {
  const list = document.querySelector(".messages");
  const jumps: number[] = [];
  while (list && (list.scrollTop > 0 || !list.textContent?.startsWith("Long, question 1R"))) {
    const row = list.querySelector(".msg:last-child");
    const step = Math.min(list.scrollTop, 1500);
    const expected = (row?.getBoundingClientRect().top ?? 0) + step;
    list.scrollTop -= step;
    for (let frame = 0; frame < 3; frame++) await new Promise(requestAnimationFrame);
    const jump = (row?.getBoundingClientRect().top ?? 0) - expected;
    if (Math.abs(jump) > 1) jumps.push(jump);
  }
  return jumps;
}

it("shows all of a long conversation to a reader who scrolls up, without a jump, and lets go of it again", async () => {
  const app = await openLong(200);
  const questions = async () => (await app.texts(".user-text")).length;
  expect(await distanceToEnd(app)).toBeLessThan(2);
  expect(await questions()).toBeLessThan(20);
  expect(await app.evaluate(scrollToStart)).toEqual([]);
  expect(await questions()).toBe(50);

  // At once, while the list still holds the place that the reader scrolled it to: the button must end that hold.
  await app.evaluate(() => document.querySelector<HTMLElement>(".scroll-bottom-btn")?.click());
  await expect.poll(() => distanceToEnd(app)).toBeLessThan(2);
  await expect.poll(questions).toBeLessThan(20);
  await send(app, "say Back again");
  await waitForAnswer(app, "Back again");
  expect(await questions()).toBeLessThan(20);
  expect(await distanceToEnd(app)).toBeLessThan(2);
});

/** How many of its boxes' heights the list holds, once it has stood still for ten frames. */
async function screensAtRest(): Promise<number> {
  const list = document.querySelector(".messages");
  const screens = () => (list ? list.scrollHeight / list.clientHeight : Number.NaN);
  for (let still = 0, last = screens(); still < 10; last = screens()) {
    await new Promise(requestAnimationFrame);
    still = screens() === last ? still + 1 : 0;
  }
  return screens();
}

it("opens a conversation of tall answers with only the screen in view and about one above it in the page", async () => {
  const home = new Home(desktop.folder);
  const output = Array.from({ length: 40 }, (_, line) => `✓ parses header ${line}`).join("\n");
  const turn = (n: number) => [
    { role: "user", content: `Tall, question ${n}` },
    { role: "assistant", content: [{ type: "text", text: `\`\`\`\n${output}\n\`\`\`\n\nTall, answer ${n}.` }] },
  ];
  saveMessages(home, "Tall", Array.from({ length: 100 }, (_, n) => turn(n + 1)).flat());
  const app = await launch({ home });
  await openProject(app);
  await openSession(app, "Tall");
  const screens = await app.evaluate(screensAtRest);
  expect(screens).toBeGreaterThan(2);
  expect(screens).toBeLessThan(4);
  expect(await distanceToEnd(app)).toBeLessThan(2);
});

/** Selects the first paragraph in view. */
function selectInView(): string | undefined {
  const edge = document.querySelector(".messages")?.getBoundingClientRect().top ?? 0;
  const paragraph = Array.from(document.querySelectorAll(".md p")).find((p) => p.getBoundingClientRect().top > edge);
  if (paragraph) getSelection()?.selectAllChildren(paragraph);
  return paragraph?.textContent ?? undefined;
}

/** Where the selection stands, once it has stood still for ten frames. */
async function selectionAtRest() {
  const top = () => getSelection()?.getRangeAt(0).getBoundingClientRect().top ?? 0;
  for (let still = 0, last = top(); still < 10; last = top()) {
    await new Promise(requestAnimationFrame);
    still = top() === last ? still + 1 : 0;
  }
  return { text: String(getSelection()).trim(), top: top() };
}

it("follows a stream until the wheel is turned, and then keeps the reader's place and selection", async () => {
  const app = await openLong(2000);
  await send(app, "stream 100000 words every 2 ms");
  await expect.poll(async () => (await app.texts(".msg:nth-last-child(2) .md p")).length).toBeGreaterThan(8);
  expect(await distanceToEnd(app)).toBeLessThan(2);

  await app.hover(".messages");
  desktop.xdotool("click", "--repeat", 3, "--delay", 60, 4);
  await app.waitFor(".scroll-bottom-btn");
  const text = await app.evaluate(selectInView);
  const place = await app.evaluate(selectionAtRest);
  expect(place.text).toBe(text?.trim());
  const distance = await distanceToEnd(app);
  await expect.poll(() => distanceToEnd(app)).toBeGreaterThan(distance + 300);

  // With the run's end, every earlier turn gets its card of changes back, above the reader.
  expect(await app.texts(".artifact-card")).toEqual([]);
  await app.evaluate(() => document.querySelector<HTMLElement>(".stop-btn")?.click());
  await app.waitFor(".artifact-card");
  const after = await app.evaluate(selectionAtRest);
  expect(after.text).toBe(place.text);
  expect(Math.abs(after.top - place.top)).toBeLessThanOrEqual(1);
});

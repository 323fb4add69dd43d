import { expect, it } from "vitest";
import type { App } from "./support/app";
import { openProject, send, waitForAnswer } from "./support/conversation";
import { setUpDesktop } from "./support/fixtures";
import { QueueTrail } from "./support/queueTrail";

const { launch } = setUpDesktop();

const fieldHeight = (app: App) => app.evaluate(() => document.querySelector(".composer textarea")?.clientHeight);

it("is driven by keys, and grows with its text", async () => {
  const app = await launch();
  await openProject(app);
  await app.click(".composer textarea");
  await app.press("slash", "p", "e", "Down", "Down", "Return");
  await app.waitFor(".composer-trigger", "Full auto");
  await app.press("shift+Tab");
  await app.waitFor(".plan-chip");
  await send(app, "status");
  await waitForAnswer(app, "auto");

  expect(await fieldHeight(app)).toBe(54);
  await app.press("a", "shift+Return", "shift+Return");
  expect(await fieldHeight(app)).toBe(54 + 21);
  await app.type("word ".repeat(2000));
  expect(await fieldHeight(app)).toBe(200);
});

it("edits, cancels and steers queued messages", async () => {
  const app = await launch();
  await QueueTrail.follow(app, async (trail) => {
    await openProject(app);
    await trail.send("wait for go");
    await app.waitFor(".stop-btn");
    for (const word of ["edited", "dropped", "later", "sooner"]) await trail.send(`say ${word}`);
    const expectQueue = (...words: string[]) =>
      expect.poll(() => app.texts(".composer-queue-text")).toEqual(words.map((word) => `say ${word}`));
    await expectQueue("edited", "dropped", "later", "sooner");

    const row = (n: number, button: string) => () => app.click(`.composer-queue-row:nth-child(${n}) button`, button);
    await trail.step("cancel row 2", row(2, "Cancel message"));
    await expectQueue("edited", "later", "sooner");
    await trail.step("steer row 3", row(3, "Steer"));
    await expectQueue("sooner", "edited", "later");
    await trail.step("edit row 2", row(2, "Edit message"));
    await app.waitFor(".composer textarea", "say edited");
    await app.type(" twice");
    await trail.step("press Return", () => app.press("Return"));
    await expectQueue("sooner", "later", "edited twice");

    app.home.write("project/go", "");
    await waitForAnswer(app, "edited twice");
    expect((await app.texts(".md")).slice(-3)).toEqual(["sooner", "later", "edited twice"]);
  });
});

it("shows every popover whole in the smallest window, beside the inspector", async () => {
  const app = await launch();
  await app.resize(820, 560);
  await openProject(app);
  await send(app, "/permissions auto");
  await send(app, "write notes.txt: hello");
  await app.click(".changes-pill");
  await app.click(".changes-popover-row", "notes.txt");
  await app.waitFor(".inspector");

  const expectWhole = async (card: string) => {
    await app.waitFor(card);
    const cornersSeen = await app.evaluate((selector) => {
      const element = document.querySelector(selector);
      const { left, top, right, bottom } = element?.getBoundingClientRect() ?? new DOMRect();
      const corners = [left + 6, right - 6].flatMap((x) => [top + 6, bottom - 6].map((y) => ({ x, y })));
      return corners.filter(({ x, y }) => element?.contains(document.elementFromPoint(x, y))).length;
    }, card);
    expect(cornersSeen, card).toBe(4);
  };
  for (const [trigger, card] of [
    [".changes-pill", ".changes-popover"],
    [".meta-context", ".context-popover"],
    [".composer-model-trigger", ".model-detail-card"],
    [".composer-left .composer-trigger", ".perm-popover"],
  ] as const) {
    await app.click(trigger);
    await expectWhole(card);
    await app.press("Escape");
  }
  await app.click(".composer-plus-btn");
  await expectWhole(".plus-menu-card");
  await app.hover(".plus-menu-item", "Plugin");
  await expectWhole(".plus-flyout-card");
  await app.press("Escape");
  await app.click(".composer textarea");
  await app.type("/");
  await expectWhole(".slash-popover");
});

import axe from "axe-core";
import { expect, it } from "vitest";
import type { App } from "./support/app";
import { openProject, saveSession, send, waitForAnswer } from "./support/conversation";
import { dropFiles } from "./support/drag";
import { setUpDesktop } from "./support/fixtures";
import { Home } from "./support/home";
import { fillIn } from "./support/pages";
import { QueueTrail } from "./support/queueTrail";

const { desktop, launch } = setUpDesktop();

const FIELD = ".composer textarea";

/** The model list is, by design, a menu that holds its own filter field. */
const ACCEPTED = ["aria-required-children .model-list-card"];

/** Colours are left out: they are the design's, and the only thing in which the appearances differ. */
async function expectAccessible(app: App, screen: string) {
  if (!(await app.evaluate(() => "axe" in window))) {
    await app.session.post("/execute/sync", { script: axe.source, args: [] });
  }
  const faults = await app.evaluate(async () => {
    const checker: typeof axe = Reflect.get(window, "axe");
    const rules = { "color-contrast": { enabled: false } };
    const { violations } = await checker.run({ iframes: false, resultTypes: ["violations"], rules });
    return violations
      .filter(({ impact }) => impact === "serious" || impact === "critical")
      .flatMap(({ id, nodes }) => nodes.map(({ target }) => `${id} ${target}`));
  });
  const unexpected = faults.filter((fault) => !ACCEPTED.includes(fault));
  expect.soft(unexpected, screen).toEqual([]);
}

/** Presses Enter on the control, as a user who has reached it with Tab would. */
async function activate(app: App, selector: string, text = "") {
  await app.waitFor(selector, text);
  await app.focus(selector, text);
  await app.press("Return");
}

const expectFocusIn = (app: App, selector: string) => app.waitFor(`${selector}:focus-within`);

it("has no serious accessibility fault in a conversation, its popovers, the pages and the settings", async () => {
  const app = await launch();
  await app.waitFor(".welcome-chip");
  await expectAccessible(app, "welcome");
  await openProject(app);
  await send(app, "markdown, then tasks, then write a.txt: hello");
  await app.waitFor(".question-card");
  await expectAccessible(app, "permission card");
  await activate(app, ".question-card .btn-primary");
  await app.waitForNone(".working");

  for (const trigger of [".composer-plus-btn", ".composer-trigger", ".composer-model-trigger", ".meta-context"]) {
    await activate(app, trigger);
    await expectFocusIn(app, ".composer-popover");
    await expectAccessible(app, trigger);
    await app.press("Escape");
  }
  await app.click(".topbar .icon-btn", "Source");
  await app.waitFor(".review-file-head");
  await app.press("ctrl+k");
  await expectAccessible(app, "search palette and review");
  await app.press("Escape");

  for (const page of ["Projects", "Discussion", "Memory", "Sites", "Automations", "Extensions"]) {
    await activate(app, ".nav-item", page);
    await expectAccessible(app, page);
  }
  await app.press("ctrl+comma");
  for (const page of ["General", "Keyboard shortcuts", "Appearance", "Models", "Memory"]) {
    await activate(app, ".settings-screen .nav-item", page);
    await expectAccessible(app, `settings: ${page}`);
  }
});

it("keeps the focus where the keyboard's user needs it next", async () => {
  const home = new Home(desktop.folder);
  saveSession(home, "Saved", 4);
  const app = await launch({ home });
  await openProject(app);
  for (const [control, text] of [
    [".session", "Saved"],
    [".nav-item", "New Task"],
  ] as const) {
    await activate(app, control, text);
    await expectFocusIn(app, FIELD);
  }

  await app.type("dialog confirm");
  await app.press("Return");
  await app.waitFor(".question-card");
  await app.press("Tab", "Tab", "Return");
  await waitForAnswer(app, "You answered");
  await expectFocusIn(app, FIELD);

  await app.press("shift+Tab");
  await app.waitFor(".plan-chip");
  await activate(app, ".composer-trigger");
  await app.press("shift+Tab", "Tab");
  await expectFocusIn(app, ".perm-option:first-of-type");
  await app.press("Escape");
  await expectFocusIn(app, ".composer-trigger");
});

/** The name of the control that has the focus, and whether it shows the ring. A field shows its focus by its border. */
const focusedControl = (app: App) =>
  app.evaluate(() => {
    const focused = document.activeElement;
    if (!focused || focused === document.body) return "nothing";
    const ring = getComputedStyle(focused).outlineStyle === "solid" ? ", ringed" : "";
    return `${focused.getAttribute("aria-label") ?? focused.textContent}${ring}`;
  });

// The engine takes the focus from a control that is disabled only as it draws the next frame, and tells of it with a
// focusout. jsdom does neither, so this is seen here alone.
it("gives a sent form's focus to its first field, and a control disabled for a while its focus back", async () => {
  const home = new Home(desktop.folder);
  home.write(".quorvel/agent/offline-cli/account.json", JSON.stringify({ providersWithKey: ["openrouter"] }));
  const app = await launch({ home });
  await app.click(".nav-item", "Sites");
  await fillIn(app, ".site-add-form input:last-of-type", "localhost:4000");
  await app.press("Tab");
  await expect.poll(() => focusedControl(app)).toBe("Add site, ringed");
  await app.press("Return");
  await app.waitFor(".module-card-title", "localhost:4000");
  await app.waitFor(".site-add-form .btn:disabled");
  await expect.poll(() => focusedControl(app)).toBe("Site name (e.g. Local Web)");

  await app.press("ctrl+comma");
  await activate(app, ".settings-nav-item", "Models");
  await app.waitFor(".settings-row", "Key saved");
  await app.evaluate(() => {
    const taken: string[] = [];
    Reflect.set(window, "takenWhileDisabled", taken);
    addEventListener("focusout", ({ target }) => {
      if (target instanceof Element && target.matches(":disabled")) taken.push(target.textContent ?? "");
    });
  });
  // The first press arms the button, and the second removes the key.
  await activate(app, ".settings-row .btn", "Remove");
  await app.press("Return");
  await expect.poll(() => focusedControl(app)).toBe("Add key, ringed");
  expect(await app.evaluate(() => Reflect.get(window, "takenWhileDisabled"))).toEqual(["Remove"]);
});

it("rings whatever the keyboard gives the focus to, and nothing that the pointer presses", async () => {
  const home = new Home(desktop.folder);
  saveSession(home, "Saved", 4);
  const app = await launch({ home });
  await openProject(app);
  const ring = () =>
    app.evaluate(() => {
      const focused = document.activeElement;
      const { outlineStyle, outlineWidth } = getComputedStyle(focused ?? document.body);
      return `${focused?.className} ${outlineStyle} ${outlineWidth}`;
    });

  // Each step: how the focus is moved, and whether the control that has it then shows the ring.
  await app.press("ctrl+comma");
  await app.click(".palette-option", "Forest");
  await expect.poll(ring).toBe("palette-radio none 0px");
  await app.press("Right");
  await expect.poll(ring).toBe("palette-radio solid 2px");
  await app.press("Left", "Left");
  await expect.poll(ring).toBe("palette-radio solid 2px");
  await app.click(".palette-option", "Mint");
  await expect.poll(ring).toBe("palette-radio none 0px");

  await app.press("Escape");
  await app.focus(".session");
  await app.press("Menu", "Down");
  await expect.poll(ring).toBe("ctx-item solid 2px");
  await app.press("Escape");
  await app.click(".composer-plus-btn");
  await app.press("Down");
  await expect.poll(ring).toMatch(/solid 2px$/);
});

it("reads each notice of the conversation out once, as it comes", async () => {
  const app = await launch();
  await openProject(app);
  const heard = async () => [
    await app.texts(".sr-only-text[role=alert]"),
    await app.texts(".sr-only-text[role=status]"),
  ];
  await send(app, "fail");
  await app.waitFor(".sr-only-text[role=alert]", "Something went wrong: The answer failed on purpose.");
  await send(app, "notify warning Mind the gap");
  await app.waitFor(".sr-only-text[role=status]", "Mind the gap");
  expect(await heard()).toEqual([[""], ["Mind the gap"]]);

  await app.click(".nav-item", "New Task");
  await app.click(".session", "fail");
  await app.waitFor(".note-warning", "Mind the gap");
  expect(await heard()).toEqual([[""], [""]]);
});

/** The text of the item that holds the focus, the name of the control that has it, and whether it shows the ring. */
const focusedIn = (app: App, item: string, text: string) =>
  app.evaluate(
    (itemCss, textCss) => {
      const focused = document.activeElement ?? document.body;
      const name = focused.getAttribute("aria-label") ?? focused.textContent;
      const ring = getComputedStyle(focused).outlineStyle === "solid" ? "ringed" : "bare";
      return `${focused.closest(itemCss)?.querySelector(textCss)?.textContent}: ${name}, ${ring}`;
    },
    item,
    text,
  );

it("keeps the keyboard's place among attachments, queued messages, notes and sites as they go", async () => {
  const app = await launch();
  await openProject(app);
  const files = ["a.txt", "b.txt", "c.txt"].map((name) => app.home.write(name, name));
  await app.click(FIELD);
  await dropFiles(app, ".composer", files, () => app.waitFor(".composer.dragging"));
  await app.waitFor(".att-chip", "c.txt");
  const attached = () => focusedIn(app, ".att-chip", ".att-chip-name");
  await app.press("Tab");
  await activate(app, ".att-chip:nth-child(2) .att-chip-close");
  await expect.poll(attached).toBe("c.txt: Remove attachment, ringed");
  await app.press("Return");
  await expect.poll(attached).toBe("a.txt: Remove attachment, ringed");
  await app.press("Return");
  await expectFocusIn(app, FIELD);

  // The queue's part, told step by step should a message go missing.
  await QueueTrail.follow(app, async (trail) => {
    await trail.send("wait for go");
    await app.waitFor(".stop-btn");
    for (const word of ["one", "two", "three"]) await trail.send(`say ${word}`);
    await app.waitFor(".composer-queue-text", "say three");
    const queued = () => focusedIn(app, ".composer-queue-row", ".composer-queue-text");
    await activate(app, ".composer-queue-row:nth-child(3) .composer-queue-steer");
    await app.waitFor(".composer-queue-row:first-child .composer-queue-text", "say three");
    await expect.poll(queued).toBe("say three: Steer, ringed");
    await activate(app, ".composer-queue-row:nth-child(2) .composer-queue-del");
    await expect.poll(queued).toBe("say two: Cancel message, ringed");
    await app.press("Return");
    await expect.poll(queued).toBe("say three: Cancel message, ringed");
    app.home.write("project/go", "");
    await waitForAnswer(app, "three");
  });

  await activate(app, ".nav-item", "Memory");
  for (const text of ["First", "Second", "Third"]) {
    await fillIn(app, ".memory-panel > form textarea", text);
    await app.click(".btn", "Add note");
    await app.waitFor(".memory-text", text);
    await app.waitFor(".memory-form .btn:disabled");
  }
  const noted = () => focusedIn(app, ".memory-entry", ".memory-text");
  // After the pointer, the keyboard's user moves the focus with a key first.
  await app.press("Tab");
  await activate(app, ".memory-entry:nth-child(2) .memory-delete");
  await app.press("Return");
  await expect.poll(noted).toBe("First: Delete, ringed");

  await activate(app, ".nav-item", "Sites");
  await activate(app, ".module-card:first-child .module-delete");
  await expect.poll(() => focusedIn(app, ".module-card", ".module-card-title")).toBe("Mailpit Inbox: Delete, ringed");
});

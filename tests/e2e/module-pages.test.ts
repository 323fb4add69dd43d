import { expect, it } from "vitest";
import { setUpDesktop } from "./support/fixtures";
import { fillIn } from "./support/pages";

const { launch } = setUpDesktop();

it("starts a discussion in the recent folder, and keeps a site and a run automation over a restart", async () => {
  const first = await launch();
  await first.click(".nav-item", "Discussion");
  await fillIn(first, ".discussion-form textarea", "status");
  await first.click(".btn", "Start discussion");
  await first.waitFor(".md", "Plan: on");
  await first.waitFor(".mode-pill.active", "Cowork");

  await first.click(".nav-item", "Sites");
  await fillIn(first, ".site-add-form input:last-of-type", "localhost:4000");
  await first.press("Return");
  await first.click(".module-card:last-child .module-delete");

  await first.click(".nav-item", "Automations");
  await first.click(".btn", "New automation");
  await fillIn(first, ".automation-form input", "Greet");
  await fillIn(first, ".automation-form textarea", "say Hello from afar");
  await first.click(".btn", "Save");
  await first.click(".module-card:first-child .btn", "Run now");
  await first.waitFor(".md", "Hello from afar");

  await first.click(".nav-item", "Extensions");
  await first.waitFor(".module-card", "background_wait");
  await first.click(".btn", "/plan (Plan mode on)");
  await first.waitForNone(".module-page");
  await first.click(".nav-item", "Discussion");
  await expect.poll(() => first.texts(".module-head .btn")).toEqual(["Plan mode"]);
  await first.quit();

  const app = await launch({ home: first.home });
  await app.click(".nav-item", "Sites");
  expect(await app.texts(".module-card-title")).toEqual(["localhost:4000", "Quorvel Web (Local)", "Mailpit Inbox"]);
  await app.click(".nav-item", "Automations");
  await app.waitFor(".module-card:has(.module-time)", "Greet");
  await app.press("ctrl+bracketleft");
  await app.waitFor("h1", "Sites");
  await app.press("ctrl+bracketright");
  await app.waitFor("h1", "Automations");
});

import { existsSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { expect, it } from "vitest";
import { openProject, send, waitForAnswer } from "./support/conversation";
import { setUpDesktop } from "./support/fixtures";

const { launch } = setUpDesktop();

async function converse() {
  const app = await launch();
  await openProject(app);
  return app;
}

it("streams, asks before it touches a file, and shows what it changed", async () => {
  const app = await converse();
  const file = app.home.write("project/query.sql", "-- slow\nselect 1;\n");
  await send(app, "stream 40 words every 5 ms, then edit query.sql: -- slow => ++fast, then write other.txt: no");
  await app.waitFor(".timeline-step .question-card", "query.sql");
  await app.waitFor(".md", "The end.");
  expect(readFileSync(file, "utf8")).toContain("-- slow");
  await app.click(".question-card .btn", "Allow once");
  await app.waitFor(".question-card", "other.txt");
  await app.click(".question-card .btn", "Deny");
  await waitForAnswer(app, "not every step succeeded");
  expect(readFileSync(file, "utf8")).toBe("++fast\nselect 1;\n");
  expect(existsSync(join(app.home.project, "other.txt"))).toBe(false);

  expect(await app.texts(".artifact-card-file")).toEqual(["query.sql+1 -1"]);
  await app.click(".timeline-toggle", "Ran 2 tools, 1 failed");
  await app.click(".timeline-row", "Edit file");
  await expect.poll(() => app.texts(".tool-diff :is(.diff-del, .diff-add)")).toEqual(["--- slow\n", "+++fast\n"]);
});

it("answers a question card, and dismisses a dialog by Escape", async () => {
  const app = await converse();
  await send(app, "ask many Which? Red / Green / Blue, then dialog input");
  await app.click(".question-option", "Blue");
  await app.click(".question-option", "Red");
  await app.click(".question-card .field");
  await app.type("Teal");
  await app.press("Return");
  await app.waitFor(".md", "You answered: Blue, Red, Teal");
  await app.click(".messages-inner > .question-stack .field");
  await app.press("Escape");
  await app.waitForNone(".question-card, .working");
});

it("runs the user's own commands, and stops one", async () => {
  const app = await converse();
  await send(app, "!echo out; exit 4");
  await app.waitFor(".terminal-state", "exit 4");
  await send(app, "!!seq 200; sleep 600");
  await app.waitFor(".terminal-body", "\n200\n");
  const hiddenBelow = await app.evaluate(() =>
    Array.from(
      document.querySelectorAll(".terminal-body"),
      (body) => body.scrollHeight - body.scrollTop - body.clientHeight,
    ),
  );
  expect(Math.max(...hiddenBelow)).toBeLessThan(2);
  await app.click(".terminal-stop");
  await expect.poll(() => app.texts(".terminal-state")).toEqual(["exit 4", "stopped"]);
  expect(await app.texts(".terminal-tag")).toEqual(["You ran this", "You ran this", "not sent to the agent"]);
  expect(await app.texts(".terminal-stop")).toEqual([]);
});

it("keeps HTML and script links inert, wherever they stand", async () => {
  const app = await converse();
  const html = '<img src=x onerror="window.hacked=1"><script>window.hacked=1</script>';
  await send(app, `notify ${html}, then say ${html}\\n\\n[press](javascript:window.hacked=1)`);
  await waitForAnswer(app, "press");
  for (const shown of [".user-text", ".note", ".md"]) await app.waitFor(shown, html);
  await app.click(".md p:last-child");
  expect(await app.texts(".messages :is(img, script, a, .md button)")).toEqual([]);
  expect(await app.evaluate(() => "hacked" in window)).toBe(false);
});

import { mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { expect, it } from "vitest";
import type { App } from "./support/app";
import { openProject, send, waitForAnswer } from "./support/conversation";
import { setUpDesktop } from "./support/fixtures";
import { Home } from "./support/home";
import { childrenOf, isRunning } from "./support/processes";

const { desktop, launch } = setUpDesktop();

const agentsOf = (app: App) => childrenOf(app.pid, "--mode rpc");

async function expectToAnswer(app: App, text: string) {
  await send(app, `say ${text}`);
  await waitForAnswer(app, text);
}

it("goes on after an agent has printed garbage and a record of the greatest size", async () => {
  const home = new Home(desktop.folder);
  const noisyCli = home.write(
    "noisy.sh",
    `if [ "$1" = --mode ]; then
       printf 'garbage\\n\\377\\n[]\\n{"type":"message_update","assistantMessageEvent":7}\\n'
       printf '"'; head -c 67108862 /dev/zero | tr '\\0' x; printf '"\\n'
     fi
     exec "${home.env.QUORVEL_NODE}" "${home.env.QUORVEL_CLI}" "$@"`,
  );
  const app = await launch({ home, env: { QUORVEL_NODE: "sh", QUORVEL_CLI: noisyCli } });
  await openProject(app);
  await expectToAnswer(app, "Still here");
});

it("says why an agent cannot restart in a deleted folder, and restarts it once the folder is back", async () => {
  const app = await launch();
  await openProject(app);
  await send(app, "stream 5000 words every 10 ms");
  await app.waitFor(".md");
  rmSync(app.home.project, { recursive: true });
  for (const agent of agentsOf(app)) process.kill(agent, "SIGKILL");

  await app.click(".banner .btn", "Restart");
  await app.waitFor(".banner", `not a folder: ${app.home.project}`);
  mkdirSync(app.home.project);
  await app.click(".banner .btn", "Restart");
  await expectToAnswer(app, "Back again");
});

it("starts with damaged preference files and web storage", async () => {
  const first = await launch();
  await first.evaluate(() => {
    const damage = {
      theme: "\0",
      mode: "{",
      "uiprefs.v1": '{"palette":7,"sendKey":[]}',
      "sites.v1": "[null,1,{}]",
      "automations.v1": '[{"id":{}}]',
      "archivedSessions.v1": "[[[",
      "slashRecent.v1": "null",
      "knowledge.v1": "[[]]",
    };
    for (const [key, value] of Object.entries(damage)) localStorage.setItem(`quorvel.desktop.${key}`, value);
  });
  await first.quit();
  const preferences = first.home.write(".quorvel/agent/quorvel.json", "[".repeat(1_000_000));

  const app = await launch({ home: first.home });
  for (const section of ["Sites", "Automations"]) {
    await app.click(".nav-item", section);
    await app.waitFor(".topbar-title", section);
    expect(await app.texts(".error-boundary")).toEqual([]);
  }
  await app.click(".folder-row");
  await expectToAnswer(app, "Unharmed");
  await app.invoke("set_prefs", { language: "de" });
  expect(JSON.parse(readFileSync(preferences, "utf8"))).toEqual({ language: "de" });
  expect(readFileSync(`${preferences}.invalid`, "utf8")).toBe("[".repeat(1_000_000));
});

it("reports an agent folder that cannot be written to, and damages nothing in it", async () => {
  const app = await launch();
  const preferences = app.home.write(".quorvel/agent/quorvel.json", '{"language":"en"}');
  // Permissions would not stop root, but a file or a folder in the way stops everybody.
  mkdirSync(join(app.home.agentDir, `quorvel.json.${app.pid}.tmp`));
  writeFileSync(join(app.home.agentDir, "workspaces"), "");

  await expect(app.invoke("set_prefs", { language: "de" })).rejects.toThrow("Is a directory");
  expect(readFileSync(preferences, "utf8")).toBe('{"language":"en"}');
  await app.click(".nav-item", "New Task");
  await app.waitFor(".new-task-modal");
  await app.press("Return");
  await app.waitFor(".new-task-modal [role=alert]", "directory");
});

it("stops the agents and loads the page again when the web process dies", async () => {
  const app = await launch();
  await openProject(app);
  const [agent = 0] = agentsOf(app);
  expect(isRunning(agent)).toBe(true);
  // The driver's session ends with the page. Only a new page reads the theme, and the screen shows that.
  await app.evaluate(() => localStorage.setItem("quorvel.desktop.theme", "dark"));
  for (const page of childrenOf(app.pid, "WebKitWebProcess")) process.kill(page, "SIGKILL");

  await expect.poll(() => isRunning(agent)).toBe(false);
  await expect.poll(() => desktop.countInMiddleRow(0x141619)).toBeGreaterThan(100);
});

import { readFileSync } from "node:fs";
import { join } from "node:path";
import { expect, it } from "vitest";
import type { App } from "./support/app";
import { openProject } from "./support/conversation";
import { setUpDesktop } from "./support/fixtures";
import { storedValues } from "./support/pages";
import { childrenOf } from "./support/processes";

const { launch } = setUpDesktop();

const look = (app: App) => app.evaluate(() => ({ ...document.documentElement.dataset }));
const focusedName = (app: App) => app.evaluate(() => document.activeElement?.ariaLabel);

/** Each arrow key changes a closed choice at once, so every option on the way is chosen for a moment. */
async function stepDown(app: App, label: string, steps: number): Promise<void> {
  await app.focus(`select[aria-label="${label}"]`);
  await app.press(...Array.from({ length: steps }, () => "Down"));
}

function languagesOfAgents(app: App): (string | undefined)[] {
  const languageOf = (pid: number) => /QUORVEL_LANG=([\w-]+)/.exec(readFileSync(`/proc/${pid}/environ`, "utf8"))?.[1];
  return childrenOf(app.pid, "--mode rpc").map(languageOf);
}

it("keeps the look and the language over a restart, and restarts the idle agent in the last language chosen", async () => {
  const first = await launch();
  const { home } = first;
  await openProject(first);
  await first.press("ctrl+comma");
  await first.click(".palette-option", "Bee");
  await first.click(".switch", "Blur effects");
  for (const label of ["Theme", "Font style", "Text size", "Content width"]) await stepDown(first, label, 1);
  const chosen = { theme: "dark", palette: "bee", font: "serif", size: "large", width: "wide", blur: "off" };
  expect(await look(first)).toEqual(chosen);

  // The agent is still starting in Turkish when German is chosen.
  home.steer({ startMs: 1000 });
  await stepDown(first, "Language", 2);
  await first.waitFor("h1", "Darstellung");
  await expect.poll(() => languagesOfAgents(first)).toEqual(["de"]);
  expect(JSON.parse(readFileSync(join(home.agentDir, "quorvel.json"), "utf8"))).toEqual({ language: "de" });
  await first.quit();

  const app = await launch({ home });
  await app.waitFor(".nav-item", "Gedächtnis");
  expect(await look(app)).toEqual(chosen);
});

it("saves and removes a key, holds the focus, and signs out and in again", async () => {
  const key = "sk-or-0123456789";
  const app = await launch();
  const models = () => app.texts("button.settings-row .settings-row-title");
  await openProject(app);
  await app.click(".icon-btn", "Settings");
  await app.click(".settings-nav-item", "Models");
  await app.click(".btn", "Add key");
  await app.type(key);
  app.home.steer({ faults: { byok: "nonsense" } });
  await app.press("Return");
  await app.waitFor("[role=alert]", "Own keys could not be read.");
  expect(await app.evaluate(() => document.body.innerHTML)).not.toContain(key);
  app.home.steer({ login: "succeed" });
  await app.press("Return");
  // Only an agent that started after the key was saved offers this model.
  await expect.poll(models).toContain("Offline via OpenRouter");
  expect(await storedValues(app)).not.toContain(key);
  await app.click(".btn", "Remove");
  await app.click(".btn", "Remove key?");
  await expect.poll(models).toEqual(["Offline", "Offline Mini"]);

  await app.click("button.settings-row", "Offline Mini");
  await app.waitFor("[aria-pressed=true]", "Offline Mini");
  await app.press("Tab");
  expect(await focusedName(app)).toBe("Back to app");
  await app.press("Escape");
  expect(await focusedName(app)).toBe("Settings");

  // The palette would lie beneath the settings.
  await app.press("ctrl+comma", "ctrl+k");
  await app.waitForNone(".settings-screen");
  await app.press("Escape", "ctrl+comma");
  await app.click(".settings-nav-item", "Profile");
  await app.click(".btn", "Sign out");
  await app.click(".btn", "Sign in with browser");
  await app.waitFor(".workspace");
  expect(languagesOfAgents(app)).toEqual([]);
  await openProject(app);
});

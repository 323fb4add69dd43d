import { readdirSync } from "node:fs";
import { expect, it } from "vitest";
import type { App } from "./support/app";
import { openProject, openSession, saveSession, send, waitForAnswer } from "./support/conversation";
import { serve, setUpDesktop } from "./support/fixtures";
import { Home } from "./support/home";

const { desktop, launch } = setUpDesktop();

async function launchWithoutQuestions(prepare?: (home: Home) => void): Promise<App> {
  const home = new Home(desktop.folder);
  home.write(".quorvel/agent/quorvel.json", '{"permissionMode": "auto"}');
  prepare?.(home);
  const app = await launch({ home });
  await openProject(app);
  return app;
}

/** Runs a script in the framed page, as that page's own would run. */
async function inFrame<T>(app: App, script: () => T): Promise<Awaited<T>> {
  await app.session.post("/frame", { id: 0 });
  try {
    return await app.evaluate(script);
  } finally {
    await app.session.post("/frame", { id: null });
  }
}

const samplePage = () => ({
  script: document.getElementById("status")?.textContent,
  style: getComputedStyle(document.body).textAlign,
  image: (document.images[0]?.naturalWidth ?? 0) > 0,
});
const RUNNING = { script: "The script is running.", style: "center", image: true };

it("runs the agent's page, and serves it anew on Back after a page from another folder", async () => {
  const app = await launchWithoutQuestions();
  await send(app, "page site");
  await expect.poll(() => inFrame(app, samplePage)).toEqual(RUNNING);
  const firstAddress = await inFrame(app, () => location.href);

  await app.click(".browser-address");
  await app.press("ctrl+a");
  await app.type(app.home.write("elsewhere/other.html", "<title>Other</title>"));
  await app.press("Return");
  await expect.poll(() => inFrame(app, () => document.title)).toBe("Other");
  await expect(fetch(firstAddress)).rejects.toThrow();

  await app.click(".browser-bar button", "Back");
  await expect.poll(() => inFrame(app, samplePage)).toEqual(RUNNING);
});

it("keeps a page from the bridge, the window, pop-ups and downloads, even on a click", async () => {
  const requested: unknown[] = [];
  const origin = await serve((request, response) => response.end(`${requested.push(request.url)}`));
  const page = `<body style="margin: 0; height: 100vh"><script>
    const attempts = {
      bridge: () => (window.quorvel ?? top.quorvel).invoke("window_toggle_maximize"),
      handler: () => webkit.messageHandlers.quorvel.postMessage('"window_toggle_maximize"\\n{}'),
      popup: () => open("${origin}/popup").focus(),
      navigate: () => { top.location = "${origin}/top"; },
      download: () => Object.assign(document.createElement("a"), { href: "data:,x", download: "stolen.txt" }).click(),
    };
    onclick = async () => {
      await Promise.allSettled(Object.values(attempts).map(async (attempt) => attempt()));
      await fetch("${origin}/done", { mode: "no-cors" });
    };
    document.title = "Ready";
  </script>`;
  const app = await launchWithoutQuestions((home) => home.write("project/hostile.html", page));
  await send(app, "open hostile.html");
  await expect.poll(() => inFrame(app, () => document.title)).toBe("Ready");
  await app.click(".browser-frame");

  await expect.poll(() => requested).toEqual(["/done"]);
  expect(await app.evaluate(() => location.href)).toBe("quorvel://app/index.html");
  expect(await app.invoke("window_is_maximized")).toBe(false);
  expect(await app.session.get<string[]>("/window/handles")).toHaveLength(1);
  expect(readdirSync(app.home.path, { recursive: true }).join()).not.toContain("stolen");
});

it("opens the review at the chosen change, and hides no code when wrapped rows get narrower", async () => {
  const app = await launchWithoutQuestions((home) => saveSession(home, "Earlier", 160));
  await openSession(app, "Earlier");
  await send(app, `write long.txt: ${"a line long enough to wrap ".repeat(6)}\\nsecond`);
  await waitForAnswer(app, "Done.");
  await app.click(".changes-pill");
  await app.click(".changes-popover-row", "src/part20.ts");
  const distanceFromTop = () => {
    const [list, card] = [".review-files", ".review-file.active"].map(
      (css) => document.querySelector(css)?.getBoundingClientRect().top,
    );
    return Math.round(Number(card) - Number(list));
  };
  await expect.poll(() => app.evaluate(distanceFromTop)).toBe(12);
  await app.waitFor(".review-file.active .diff-row", "and more");

  await app.click(".review-scope");
  await app.click(".review-toolbar button", "View");
  await app.press("End", "Return", "Home", "Down", "Return");
  await app.waitFor(".diff-split.wrap");
  await app.resize(1060, 700);
  const clipped = () =>
    Array.from(
      document.querySelectorAll(".diff-row"),
      (row) => row.scrollHeight > row.clientHeight || row.scrollWidth > row.clientWidth,
    );
  expect(await app.evaluate(clipped)).toEqual([false, false, false, false]);
});

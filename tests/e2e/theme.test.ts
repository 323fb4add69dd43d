import { dirname, join } from "node:path";
import { expect, it, onTestFinished } from "vitest";
import { type App, PRODUCT } from "./support/app";
import { setUpDesktop } from "./support/fixtures";
import { firstLineOf, stopChild } from "./support/processes";

const { desktop, launch } = setUpDesktop();

// What each theme paints the page and its screens with.
const LIGHT = [0xffffff, 0xf8f8f9];
const DARK = [0x141619, 0x1a1d21];
// Far more than the text and icons of the other theme could hold, and far less than a strip of its background.
const STRAY_LIMIT = 500;

/** Opens Settings on the appearance page, does what a user would there, and goes back to the app. */
async function inSettings(app: App, act: () => Promise<void>): Promise<void> {
  await app.waitFor(".workspace-titlebar");
  await app.press("ctrl+comma");
  await app.waitFor(".settings-screen");
  await act();
  await app.press("Escape");
  await app.waitForNone(".settings-screen");
}

/** Picks a theme with the arrow keys, which choose each one on the way. */
async function chooseTheme(app: App, key: "Up" | "Down", presses: number, theme: string): Promise<void> {
  await inSettings(app, async () => {
    await app.focus('select[aria-label="Theme"]');
    await app.press(...Array.from({ length: presses }, () => key));
  });
  expect(await app.evaluate(() => document.documentElement.dataset.theme)).toBe(theme);
}

/** The most pixels of these colours seen at once beyond `left` or `top` while the screen is read for `ms`. */
function mostSeenBeyond(left: number, top: number, colours: number[], ms: number): number {
  let most = 0;
  for (const end = Date.now() + ms; Date.now() < end; ) most = Math.max(most, desktop.countBeyond(left, top, colours));
  return most;
}

/**
 * Drags the window's bottom right corner outwards in steps, then maximises it with a double click on the title bar,
 * reading every frame that the screen shows meanwhile. Answers the most pixels of `stale` seen at once in what the
 * window grew into.
 */
async function stalePixelsWhileGrowing(app: App, stale: number[]): Promise<number> {
  // Room to grow on every side.
  desktop.xdotool("windowmove", "--sync", app.window, 0, 0);
  const { x, y, width, height } = desktop.boundsOf(app.window);
  const [right, bottom] = [x + width, y + height];
  let most = 0;
  desktop.xdotool("mousemove", right - 2, bottom - 2, "mousedown", 1, "mousemove", right - 1, bottom - 1);
  for (let step = 1; step <= 5; step++) {
    desktop.xdotool("mousemove", right - 2 + 30 * step, bottom - 2 + 30 * step);
    most = Math.max(most, mostSeenBeyond(right, bottom, stale, 300));
  }
  desktop.xdotool("mouseup", 1);
  expect(desktop.boundsOf(app.window)).toMatchObject({ width: width + 150, height: height + 150 });

  desktop.xdotool("mousemove", x + 200, y + 18, "click", "--repeat", 2, "--delay", 60, 1);
  most = Math.max(most, mostSeenBeyond(right, bottom, stale, 1000));
  await expect.poll(() => app.invoke("window_is_maximized")).toBe(true);
  return most;
}

it.each([
  {
    change: "from light to dark",
    stale: LIGHT,
    async prepare() {
      const app = await launch();
      await chooseTheme(app, "Down", 1, "dark");
      return app;
    },
  },
  {
    change: "from dark to light",
    stale: DARK,
    async prepare() {
      const first = await launch();
      await first.evaluate(() => localStorage.setItem("quorvel.desktop.theme", "dark"));
      await first.quit();
      const app = await launch({ home: first.home });
      await chooseTheme(app, "Up", 1, "light");
      return app;
    },
  },
  {
    change: "to the parchment palette",
    stale: [0xf8f8f9],
    async prepare() {
      const app = await launch();
      await inSettings(app, () => app.click(".palette-option", "Parchment"));
      expect(await app.evaluate(() => document.documentElement.dataset.palette)).toBe("parchment");
      return app;
    },
  },
  {
    change: "of the desktop's colour scheme to dark, under the system theme",
    stale: LIGHT,
    async prepare() {
      const portal = desktop.spawn(join(dirname(PRODUCT), "settings_portal"));
      onTestFinished(() => stopChild(portal));
      await firstLineOf(portal);
      portal.stdin?.write("2\n");
      const app = await launch();
      // Light, dark, then system, which is light for now.
      await chooseTheme(app, "Down", 2, "system");
      portal.stdin?.write("1\n");
      await expect.poll(() => app.evaluate(() => matchMedia("(prefers-color-scheme: dark)").matches)).toBe(true);
      // The page tells the shell its colours at the change event, which comes with the next frame. The answer to a
      // command that the page sends after that frame comes once the shell has taken them.
      await app.evaluate(() => new Promise(requestAnimationFrame));
      await app.invoke("window_is_maximized");
      return app;
    },
  },
])("grows in its colours alone after a change $change", async ({ stale, prepare }) => {
  const app = await prepare();
  expect(await stalePixelsWhileGrowing(app, stale)).toBeLessThan(STRAY_LIMIT);
});

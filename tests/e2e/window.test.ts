import { spawnSync } from "node:child_process";
import { once } from "node:events";
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { expect, it } from "vitest";
import { type App, DRIVEN, PRODUCT } from "./support/app";
import { setUpDesktop } from "./support/fixtures";
import { Home } from "./support/home";
import { firstLineOf, isRunning, stopChild } from "./support/processes";

const { desktop, launch } = setUpDesktop();

/** Presses at a point of the window and holds until the window manager has moved or resized it as `expected`. */
async function drag(app: App, from: [number, number], by: [number, number], expected: object) {
  const { x, y } = desktop.boundsOf(app.window);
  const [toX, toY] = [x + from[0] + by[0], y + from[1] + by[1]];
  desktop.xdotool("mousemove", x + from[0], y + from[1], "mousedown", 1);
  // The window manager follows only the motion that comes after it has taken the pointer.
  const moveAndMeasure = () => {
    desktop.xdotool("mousemove", toX + 1, toY, "mousemove", toX, toY);
    return desktop.boundsOf(app.window);
  };
  await expect.poll(moveAndMeasure).toMatchObject(expected);
  desktop.xdotool("mouseup", 1);
}

it("is moved, resized, maximised, minimised and closed without a frame", async () => {
  const app = await launch();
  const { x, y, ...size } = desktop.boundsOf(app.window);
  expect(size).toEqual({ width: 1180, height: 780 });

  await drag(app, [1178, 778], [-80, -60], { x, y, width: 1100, height: 720 });
  await drag(app, [1, 300], [100, 0], { x: x + 100, width: 1000, height: 720 });
  await drag(app, [998, 718], [-500, -500], { width: 820, height: 560 });

  await app.waitFor(".workspace-titlebar");
  await drag(app, [400, 18], [-60, 40], { x: x + 40, y: y + 40, width: 820, height: 560 });

  // Each click is released at once, as a tap on a touchpad is.
  desktop.xdotool("mousemove", "--window", app.window, 200, 18, "click", "--repeat", 2, "--delay", 60, 1);
  await expect.poll(() => app.invoke("window_is_maximized")).toBe(true);
  expect(desktop.boundsOf(app.window).width).toBe(1600);
  expect(await app.invoke("window_toggle_maximize")).toBe(false);
  await expect.poll(() => desktop.boundsOf(app.window).width).toBe(820);

  await app.invoke("window_minimize");
  await expect.poll(() => desktop.run("xprop", "-id", app.window, "_NET_WM_STATE")).toContain("HIDDEN");
  await app.invoke("window_close").catch(() => {});
  await expect.poll(() => isRunning(app.pid)).toBe(false);
});

it("maximises on a double click whose first press asks to move only while the second is held", async () => {
  const app = await launch();
  await app.waitFor(".workspace-titlebar");
  await app.evaluate(() =>
    addEventListener("mousedown", ({ detail }) => Reflect.set(window, "presses", detail), { capture: true }),
  );
  desktop.xdotool("mousemove", "--window", app.window, 200, 18, "click", 1, "mousedown", 1);
  await expect.poll(() => app.evaluate(() => Reflect.get(window, "presses"))).toBe(2);
  // The first press's request, as late as a busy machine can make it.
  await app.invoke("window_drag");
  desktop.xdotool("mouseup", 1);
  await expect.poll(() => app.invoke("window_is_maximized")).toBe(true);
});

it("keeps the pressed point under the pointer when the request to move comes late", async () => {
  const app = await launch();
  await app.waitFor(".workspace-titlebar");
  const { x, y } = desktop.boundsOf(app.window);
  // Pressed where the page starts no move of its own; the pointer travels on before the page asks, as on a busy machine.
  // The page asks only once it has heard the press, and so once the window has seen it.
  await app.input("mousedown", "mousemove", x + 600, y + 400, "mousedown", 1, "mousemove", x + 560, y + 440);
  await app.invoke("window_drag");
  const nudgeAndMeasure = () => {
    desktop.xdotool("mousemove", x + 561, y + 440, "mousemove", x + 560, y + 440);
    return desktop.boundsOf(app.window);
  };
  await expect.poll(nudgeAndMeasure).toMatchObject({ x: x - 40, y: y + 40 });
  desktop.xdotool("mouseup", 1);
});

it("undoes and redoes in a text field, and keeps web storage across a restart", async () => {
  const app = await launch();
  await app.evaluate(() => document.body.appendChild(document.createElement("textarea")).focus());
  const typed = () => app.evaluate(() => document.querySelector<HTMLTextAreaElement>("body > textarea")?.value);
  await app.press("a", "b", "ctrl+z");
  await expect.poll(typed).toBe("");
  await app.press("ctrl+shift+z");
  await expect.poll(typed).toBe("ab");

  await app.evaluate(() => localStorage.setItem("kept", "yes"));
  await app.quit();
  const again = await launch({ home: app.home });
  expect(await again.evaluate(() => localStorage.getItem("kept"))).toBe("yes");
});

it("follows the desktop's colour scheme, live", async () => {
  const portal = desktop.spawn(join(dirname(PRODUCT), "settings_portal"));
  await firstLineOf(portal);
  const app = await launch();
  const prefersDark = () => app.evaluate(() => matchMedia("(prefers-color-scheme: dark)").matches);
  await expect.poll(prefersDark).toBe(true);
  for (const [scheme, dark] of [
    [2, false],
    [1, true],
    [0, false],
  ]) {
    portal.stdin?.write(`${scheme}\n`);
    await expect.poll(prefersDark).toBe(dark);
  }
  await stopChild(portal);
});

// More than the pointer could account for.
const shows = (colour: number) => desktop.countInMiddleRow(colour) > 100;

it.each([
  // The light theme's colours, at any time.
  ["dark", [0x141619, 0x1a1d21], () => [0xffffff, 0xf8f8f9, 0xf6f5f4].some(shows)],
  // The page's body colour before the loading screen, which is darker.
  ["light", [0xffffff, 0xf8f8f9], () => shows(0xffffff) && !shows(0xf8f8f9)],
])("shows no other colour while it starts in the %s theme", async (theme, workspace, flashes) => {
  const first = await launch();
  await first.evaluate((chosen) => localStorage.setItem("quorvel.desktop.theme", chosen), theme);
  await first.quit();
  await expect.poll(() => [0xffffff, 0xf8f8f9, ...workspace].some(shows)).toBe(false);

  const product = desktop.spawn(PRODUCT, [], first.home.env);
  let flashed = false;
  const showsWorkspace = () => {
    flashed ||= flashes();
    return workspace.every(shows);
  };
  await expect.poll(showsWorkspace, { interval: 1 }).toBe(true);
  await stopChild(product);
  expect(flashed).toBe(false);
});

it("the product opens its window, cannot be driven, and exits with 0 when closed", async () => {
  for (const ability of ["webkit_web_context_set_automation_allowed", "QUORVEL_TEST_"]) {
    expect([DRIVEN, PRODUCT].map((program) => readFileSync(program).includes(ability))).toEqual([true, false]);
  }

  const product = desktop.spawn(PRODUCT, ["--ignored"], new Home(desktop.folder).env);
  desktop.xdotool("windowactivate", "--sync", await desktop.findWindow("^Quorvel$", product.pid), "key", "alt+F4");
  expect(await once(product, "exit")).toEqual([0, null]);
});

it("ends with 101 and a message when there is no display", () => {
  const { status, stderr } = spawnSync(PRODUCT, { env: {}, encoding: "utf8" });
  expect(stderr).toContain("error while building the app: cannot open the display");
  expect(status).toBe(101);
});

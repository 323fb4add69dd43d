// The longest frame of the first conversation and the first search palette that a new install shows, against the
// same with the graphics driver's cache kept from earlier starts.
import { mkdtempSync } from "node:fs";
import { join } from "node:path";
import { App } from "../../tests/e2e/support/app";
import { openProject } from "../../tests/e2e/support/conversation";
import type { Desktop } from "../../tests/e2e/support/desktop";
import { Home } from "../../tests/e2e/support/home";
import { alternate, type Measure, type Row } from "../support/row";
import { saveConversation, saveSearchable, showConversation, showPalette } from "../support/showings";

const ROUNDS = 5;
/** Starts that fill the kept cache before its first measured one: each start adds some of what the last left out. */
const WARM_UPS = 4;
const TITLE = "First talk";

type Showing = (app: App) => Promise<number>;

/**
 * The longest frame of `show` in a new user's first start, with `driverCache` as the driver's shader cache. Without a
 * graphics device the driver is Mesa's, which keeps that cache where the user database, not `HOME`, puts the home
 * folder: every start on the machine shares it unless it is named here.
 */
async function firstShowing(desktop: Desktop, driverCache: string, show: Showing): Promise<number> {
  const home = new Home(desktop.folder);
  saveConversation(home, TITLE, 20);
  saveSearchable(home);
  const app = await App.launch(desktop, { home, env: { MESA_SHADER_CACHE_DIR: driverCache } });
  try {
    await openProject(app);
    await app.waitFor(".session");
    return await show(app);
  } finally {
    await app.quit();
  }
}

async function afterInstall(desktop: Desktop, name: string, show: Showing): Promise<Row> {
  const newCache = () => mkdtempSync(join(desktop.folder, "driver-cache-"));
  const kept = newCache();
  for (let start = 0; start < WARM_UPS; start++) await firstShowing(desktop, kept, show);
  const frames = await alternate(
    ROUNDS,
    () => firstShowing(desktop, newCache(), show),
    () => firstShowing(desktop, kept, show),
  );
  return { name, ...frames, floorName: "the driver's cache kept", unit: "ms", atMost: 1.5 };
}

export const measure: Measure = async (desktop) => [
  await afterInstall(desktop, "The first conversation shown after install", (app) => showConversation(app, TITLE)),
  await afterInstall(desktop, "The first search palette shown after install", (app) =>
    showPalette(app, { fromOpening: true }),
  ),
];

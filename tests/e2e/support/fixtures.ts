import { once } from "node:events";
import { createServer, type RequestListener } from "node:http";
import type { AddressInfo } from "node:net";
import { join } from "node:path";
import { afterAll, beforeAll, onTestFinished } from "vitest";
import { App, type LaunchOptions } from "./app";
import { Desktop } from "./desktop";

/** One desktop for the calling test file, and a way to launch the program on it for the length of one test. */
export function setUpDesktop(): { desktop: Desktop; launch: (options?: LaunchOptions) => Promise<App> } {
  const desktop = new Desktop();
  // The graphics driver keeps its cache in the account's home from the password database, whatever HOME says, unless
  // told where. One cache for the file's desktop: a start that finds it empty draws its first frames far more slowly.
  desktop.env.MESA_SHADER_CACHE_DIR = join(desktop.folder, ".cache");
  beforeAll(async () => void (await desktop.start()));
  afterAll(() => desktop.stop());
  async function launch(options?: LaunchOptions): Promise<App> {
    const app = await App.launch(desktop, options);
    onTestFinished(() => app.quit());
    return app;
  }
  return { desktop, launch };
}

/** Serves on loopback for the length of one test, and answers the origin. */
export async function serve(respond: RequestListener): Promise<string> {
  const server = createServer(respond).listen(0, "127.0.0.1");
  await once(server, "listening");
  onTestFinished(() => server.close().closeAllConnections());
  return `http://127.0.0.1:${(server.address() as AddressInfo).port}`;
}

import { expect, it } from "vitest";
import { setUpDesktop } from "./support/fixtures";
import { Home } from "./support/home";
import { childrenOf } from "./support/processes";

const { desktop, launch } = setUpDesktop();

it("says where it looked when the CLI is missing", async () => {
  const app = await launch({ env: { QUORVEL_CLI: "/nowhere/bin.js" } });
  await app.waitFor(".card h1", "Quorvel cannot start its engine");
  await app.waitFor(".card pre", "/nowhere/bin.js");
});

it("signs in after a cancelled, a refused and a crashed attempt", async () => {
  const home = new Home(desktop.folder);
  home.write(".quorvel/agent/offline-cli/account.json", JSON.stringify({ signedIn: false }));
  const letLogin = (login: string) => home.steer({ login });
  letLogin("wait");
  const app = await launch({ home });

  await app.click(".btn", "Sign in with browser");
  await app.waitFor(".user-code", "OFFL-1NE0");
  expect(childrenOf(app.pid, "login --json")).toHaveLength(1);
  await app.click(".btn", "Cancel");
  await expect.poll(() => childrenOf(app.pid, "login --json")).toEqual([]);

  letLogin("fail");
  await app.click(".btn", "Sign in with browser");
  await app.waitFor("[role=alert]", "The sign-in was refused.");

  letLogin("crash");
  await app.press("Return");
  await app.waitFor("[role=alert]", "Sign-in did not finish. Try again.");

  letLogin("succeed");
  await app.click(".btn", "Try again");
  await app.waitFor(".workspace");
});

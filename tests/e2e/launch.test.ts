import { existsSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { expect, it } from "vitest";
import { DRIVEN } from "./support/app";
import { setUpDesktop } from "./support/fixtures";
import { runningFrom } from "./support/processes";

const { desktop, launch } = setUpDesktop();

// Takes the port that the driver named to the program, as another file's program can between the driver's choice and
// the program's start, and holds it while the program that it was meant for runs.
const HOLDER = `const [host, port] = process.env.WEBKIT_INSPECTOR_SERVER.split(":");
const parent = process.ppid;
require("node:net").createServer().listen(Number(port), host, () => console.log("taken"));
setInterval(() => process.ppid === parent || process.exit(), 50);`;

// The first start finds its port taken; the next ones start the program as they are.
const FIRST_FINDS_ITS_PORT_TAKEN = `#!/bin/bash
if mkdir "$0.taken" 2>/dev/null; then read -r < <("$NODE_FOR_HOLDER" "$0.js"); fi
exec "$PROGRAM_TO_START"`;

it("starts the program again when another takes the port that the driver named for it", async () => {
  const starter = join(desktop.folder, "first start without its port");
  writeFileSync(`${starter}.js`, HOLDER);
  writeFileSync(starter, FIRST_FINDS_ITS_PORT_TAKEN, { mode: 0o755 });
  const app = await launch({
    binary: starter,
    env: { NODE_FOR_HOLDER: process.execPath, PROGRAM_TO_START: DRIVEN },
  });
  expect(existsSync(`${starter}.taken`)).toBe(true);
  expect(runningFrom(DRIVEN)).toContain(app.pid);
  expect(await app.invoke("app_info")).toHaveProperty("version");
});

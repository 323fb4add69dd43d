// scripts/setup as a user who is not root, on a machine that lacks one package: it installs only what this user may,
// and otherwise says what to run as root before it installs anything.
import { execFileSync, spawnSync } from "node:child_process";
import {
  copyFileSync,
  existsSync,
  mkdirSync,
  mkdtempSync,
  readFileSync,
  rmSync,
  symlinkSync,
  writeFileSync,
} from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { afterAll, expect, it } from "vitest";

const REPOSITORY = resolve(import.meta.dirname, "..");
const folder = mkdtempSync(join(tmpdir(), "setup-"));
afterAll(() => rmSync(folder, { recursive: true, force: true }));

/** Where this test's own search path finds `program`. */
const found = (program: string) => execFileSync("sh", ["-c", 'command -v "$0"', program], { encoding: "utf8" }).trim();

// Every stand-in writes what it was asked to the machine's log, which it finds from its own path.
const LOG = `"\${0%/bin/*}/calls"`;
const STAND_INS = {
  // Everything is installed but xclip.
  "dpkg-query": `shift 3\nfor package in "$@"; do [ "$package" = xclip ] || echo "installed $package"; done`,
  npm: `echo "npm $*" >> ${LOG}\nmkdir -p node_modules`,
};
const SUDO = {
  refusing: `echo "sudo $*" >> ${LOG}\necho "Sorry, user nobody may not run sudo." >&2\nexit 1`,
  granting: `echo "sudo $*" >> ${LOG}`,
};

/**
 * A project with the setup script and the lock file, and no npm packages yet, and a search path that holds only what
 * the script runs: so no sudo, unless one is given.
 */
function machine(sudo: keyof typeof SUDO | "missing"): string {
  const root = mkdtempSync(join(folder, "machine-"));
  for (const file of ["scripts/setup", "scripts/lib/common.sh", "package-lock.json"]) {
    mkdirSync(join(root, file, ".."), { recursive: true });
    copyFileSync(join(REPOSITORY, file), join(root, file));
  }
  mkdirSync(join(root, "bin"));
  for (const program of ["bash", "dirname", "node", "cmp", "cp", "mkdir"]) {
    symlinkSync(found(program), join(root, "bin", program));
  }
  const standIns: Record<string, string> = { ...STAND_INS, ...(sudo !== "missing" && { sudo: SUDO[sudo] }) };
  for (const [name, script] of Object.entries(standIns)) {
    writeFileSync(join(root, "bin", name), `#!/bin/sh\n${script}\n`, { mode: 0o755 });
  }
  return root;
}

/** Root may install, so as root the script runs as nobody, keeping only root's rights to read and write files. */
const asPlainUser =
  process.getuid?.() === 0
    ? [
        found("setpriv"),
        ...["--reuid=65534", "--regid=65534", "--clear-groups"],
        ...["--inh-caps", "--ambient-caps"].map((set) => `${set}=+dac_override,+dac_read_search`),
      ]
    : [];

const INSTALL = "apt-get update && apt-get install -y --no-install-recommends xclip";

it.each([
  ["missing", 1, ["sudo is not installed", INSTALL], []],
  ["refusing", 1, ["sudo refused", INSTALL], ["sudo -v"]],
  [
    "granting",
    0,
    ["Installing with apt: xclip", "Installing with npm"],
    [
      "sudo -v",
      "sudo apt-get update -qq",
      "sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends xclip",
      "npm ci --ignore-scripts",
    ],
  ],
] as const)("with sudo %s, a missing package ends the setup with %i", (sudo, status, said, calls) => {
  const root = machine(sudo);
  const [command = "", ...args] = [...asPlainUser, join(root, "bin/bash"), join(root, "scripts/setup")];
  const run = spawnSync(command, args, { env: { PATH: join(root, "bin") }, encoding: "utf8" });
  const output = run.stdout + run.stderr;
  for (const text of said) expect(output).toContain(text);
  if (status !== 0) {
    expect(output).not.toContain("Installing");
    expect(output).toContain("This machine lacks packages that Quorvel Desktop needs: xclip.");
  }
  expect(run.status, output).toBe(status);
  const log = join(root, "calls");
  expect(existsSync(log) ? readFileSync(log, "utf8").trimEnd().split("\n") : []).toEqual(calls);
});

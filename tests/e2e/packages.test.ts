import { execFileSync } from "node:child_process";
import { copyFileSync, existsSync, readFileSync } from "node:fs";
import { machine } from "node:os";
import { basename, join } from "node:path";
import { beforeAll, expect, it, onTestFinished } from "vitest";
import { version } from "../../package.json";
import { DRIVEN, PRODUCT } from "./support/app";
import { serve, setUpDesktop } from "./support/fixtures";
import { Home, REPOSITORY } from "./support/home";
import { isRunning } from "./support/processes";
import { Maker } from "./support/releases";

const { desktop, launch } = setUpDesktop();
const maker = new Maker(new Home(desktop.folder));
const out = join(desktop.folder, "packages");

/** The real tools, kept to a scratch root that holds none of the dependencies. */
const TOOLS = {
  deb: {
    tool: "dpkg",
    options: '--root="$HOME/root" --log=/dev/null --force-depends --force-not-root --force-bad-path',
    needs: ["dpkg-deb", "--field"],
  },
  rpm: {
    tool: "rpm",
    options: '--dbpath "$HOME/rpm" --badreloc --relocate /usr="$HOME/root/usr" --nodeps --replacepkgs',
    needs: ["rpm", "-qpR"],
  },
};

beforeAll(() => {
  const inputs = new Home(desktop.folder);
  inputs.write("cli/dist/bin.js", "console.log(JSON.stringify(process.env.BUNDLED_NODE));");
  const node = inputs.write("node", `#!/bin/sh\nBUNDLED_NODE=yes exec "${process.execPath}" "$@"\n`);
  const options = ["--out", out, "--cli", join(inputs.path, "cli"), "--node", node, "--key", maker.secretKey];
  execFileSync(
    join(REPOSITORY, "node_modules/.bin/tsx"),
    ["packaging/main.ts", ...options, "--url", "https://quorvel.example/"],
    { stdio: "pipe" },
  );
});

it.each(["deb", "rpm"] as const)("the %s installs, runs with its own CLI, and updates itself", async (kind) => {
  const {
    tool,
    options,
    needs: [query = "", flag = ""],
  } = TOOLS[kind];
  const key = `${kind}-${machine()}`;
  const listed = JSON.parse(readFileSync(join(out, "latest.json"), "utf8")).packages[key];
  const file = join(out, basename(listed.url));
  expect(listed.signature).toContain(`version:${version}\n`);
  expect(desktop.run(query, flag, file)).toMatch(/libwebkit2gtk-4\.1/);

  const home = new Home(desktop.folder);
  home.write("root/var/lib/dpkg/status", "");
  home.write("bin/pkexec", '#!/bin/sh\nexec "$@"\n', 0o755);
  const scratchTool = home.write(`bin/${tool}`, `#!/bin/sh\nexec /usr/bin/${tool} ${options} "$@"\n`, 0o755);
  execFileSync(scratchTool, ["--install", file], { env: { ...desktop.env, HOME: home.path }, stdio: "pipe" });
  expect(existsSync(join(home.path, "root/usr/share/applications/quorvel-desktop.desktop"))).toBe(true);

  // The installed version is the driven program; the update puts the packaged product back in its place.
  const program = join(home.path, "root/usr/bin/quorvel-desktop");
  copyFileSync(DRIVEN, program);
  let content = Buffer.from("not a package");
  const origin: string = await serve(({ url }, response) => {
    const packages = { [key]: { url: `${origin}/package`, signature: maker.sign(content, "9.0.0") } };
    response.end(url === "/package" ? content : JSON.stringify({ version: "9.0.0", packages }));
  });
  const env = {
    PATH: `${home.path}/bin:${desktop.env.PATH}`,
    QUORVEL_CLI: "",
    QUORVEL_NODE: "",
    QUORVEL_TEST_UPDATE_URL: origin,
    QUORVEL_TEST_UPDATE_PUBKEY: maker.publicKey,
  };
  const app = await launch({ home, binary: program, env });
  expect(await app.invoke("usage")).toBe('"yes"');
  await app.invoke("update_check");
  await expect(app.invoke("update_install")).rejects.toThrow("the package was not installed: ");

  content = readFileSync(file);
  await app.invoke("update_check");
  await app.invoke("update_install").catch(() => {});
  await expect.poll(() => isRunning(app.pid)).toBe(false);
  const restarted = Number(desktop.xdotool("getwindowpid", await desktop.findWindow("^Quorvel$")));
  onTestFinished(async () => {
    process.kill(restarted);
    await expect.poll(() => isRunning(restarted)).toBe(false);
  });
  expect(readFileSync(`/proc/${restarted}/exe`).equals(readFileSync(PRODUCT))).toBe(true);
});

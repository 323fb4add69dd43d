import { type ChildProcess, execFileSync, spawn } from "node:child_process";
import { once } from "node:events";
import {
  chmodSync,
  existsSync,
  mkdirSync,
  mkdtempSync,
  readdirSync,
  readFileSync,
  rmSync,
  symlinkSync,
  writeFileSync,
} from "node:fs";
import { machine, tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, describe, expect, it } from "vitest";
import { version } from "../../package.json";
import { Home, REPOSITORY } from "./support/home";
import { Maker } from "./support/releases";

const folder = mkdtempSync(join(tmpdir(), "package-stops-"));
afterAll(() => rmSync(folder, { recursive: true, force: true }));

const inputs = new Home(folder);
const maker = new Maker(inputs);
const cli = join(inputs.path, "cli");
inputs.write("cli/dist/bin.js", "");
/** A Node binary laid out as in Node's own archives, with the licence beside its bin folder when one is given. */
function nodeWith(licence?: string): string {
  const home = new Home(folder);
  if (licence !== undefined) home.write("node/LICENSE", licence);
  return home.write("node/bin/node", "#!/bin/sh\n", 0o755);
}

/**
 * A secret key of minisign's form whose checksum is of a kind that minisign does not know, so that it cannot sign:
 * its bytes after the signature's kind and the key derivation's name the checksum function.
 */
function keyThatCannotSign(): string {
  const [comment, line = ""] = readFileSync(maker.secretKey, "utf8").split("\n");
  const bytes = Buffer.from(line, "base64");
  bytes.write("XX", 4, "latin1");
  return inputs.write("cannot-sign.key", `${comment}\n${bytes.toString("base64")}\n`);
}

/** An out folder that holds the results of an earlier run: an AppImage made from its AppDir, and its deb. */
function earlierResults(): { out: string; holds: () => Record<string, string> } {
  const home = new Home(folder);
  const file = `quorvel-desktop-${version}-${machine()}`;
  home.write(`packages/${file}.AppImage`, "an earlier AppImage");
  home.write(`packages/${file}.deb`, "an earlier deb");
  const out = join(home.path, "packages");
  const holds = () =>
    Object.fromEntries(
      readdirSync(out, { withFileTypes: true }).map((entry) => [
        entry.name,
        entry.isFile() ? readFileSync(join(out, entry.name), "utf8") : "not a file",
      ]),
    );
  return { out, holds };
}

/** The packaging as scripts/package starts it, once the machine is set up; `through` runs it, when given. */
function packaging(options: string[], env = process.env, through: string[] = []): ChildProcess {
  const line = [...through, process.execPath, "--import", "tsx", "packaging/main.ts", ...options];
  const [command, ...args] = line as [string, ...string[]];
  return spawn(command, args, { cwd: REPOSITORY, env, stdio: ["ignore", "ignore", "pipe"] });
}

async function ended(child: ChildProcess): Promise<{ status: number | null; stderr: string }> {
  let stderr = "";
  child.stderr?.on("data", (text) => {
    stderr += text;
  });
  const [status] = await once(child, "exit");
  return { status, stderr };
}

it.each([
  ["a Node binary without its licence", () => ["--node", nodeWith()], "No licence text found for "],
  [
    "a licence left to a file that the system lacks",
    () => ["--node", nodeWith("Copyright Node's makers.\nSee /usr/share/common-licenses/No-Such-1.0.\n")],
    "leave the full text of No-Such-1.0 to /usr/share/common-licenses/No-Such-1.0, which this system does not have",
  ],
  [
    "a key that cannot sign, once every package is made",
    () => ["--key", keyThatCannotSign(), "--url", "https://quorvel.example/"],
    "minisign failed",
  ],
])("stopping for %s leaves the out folder as it was", async (_, options, message) => {
  const { out, holds } = earlierResults();
  const before = holds();
  const { status, stderr } = await ended(packaging(["--out", out, "--cli", cli, ...options()]));
  expect([status, stderr]).toEqual([1, expect.stringContaining(message)]);
  expect(holds()).toEqual(before);
});

describe("options are checked before the build", () => {
  // A cmake that leaves a mark shows whether the build began.
  const tools = new Home(folder);
  const mark = join(tools.path, "built");
  // It finds the mark from its own path, so no quoting of the temporary folder's name can go wrong.
  tools.write("bin/cmake", `#!/bin/sh\ntouch "\${0%/bin/cmake}/built"\nexit 1\n`, 0o755);
  const env = { ...process.env, PATH: `${join(tools.path, "bin")}:${process.env.PATH}` };
  const missing = join(folder, "no-such-file");
  const url = "https://quorvel.example/";
  // Root reads and writes in spite of the modes, so as root the rows run without those rights, as anyone else would.
  const rootsRights = "-dac_override,-dac_read_search";
  const asAnyone =
    process.getuid?.() === 0 ? ["setpriv", `--bounding-set=${rootsRights}`, `--inh-caps=${rootsRights}`] : [];
  const unreadable = inputs.write("unreadable", "", 0o000);
  /** A CLI's folder `name` with its script, to which `add` adds, from inside it; its own mode is `mode` when given. */
  const cliWith = (add: (within: string) => void, mode?: number, name = "cli") => {
    const home = new Home(folder);
    home.write(`${name}/dist/bin.js`, "");
    const within = join(home.path, name);
    add(within);
    if (mode !== undefined) chmodSync(within, mode);
    return within;
  };
  const unreadableCli = cliWith((within) => chmodSync(join(within, "dist/bin.js"), 0o000));
  /** The CLI's folder with `lib/`, whose mode is `mode`, holding a file. */
  const cliWithLib = (mode: number) =>
    cliWith((within) => {
      mkdirSync(join(within, "lib"));
      writeFileSync(join(within, "lib/main.js"), "");
      chmodSync(join(within, "lib"), mode);
    });
  const cliLinking = (link: string, target: string) => cliWith((within) => symlinkSync(target, join(within, link)));
  /** Read as a path, its link `out` stays inside; but its first step is a link to the folder itself, which ".." leaves. */
  const cliLeavingThroughALink = cliWith((within) => {
    symlinkSync("..", join(within, "dist/self"));
    symlinkSync("dist/self/..", join(within, "out"));
  });
  /** Its link comes back in by the folder's own name, which is not the one that the packages install it under. */
  const cliLeavingByItsName = cliWith(
    (within) => symlinkSync("../../my-cli/dist/bin.js", join(within, "dist/again")),
    undefined,
    "my-cli",
  );
  // An out folder inside the CLI's folder, reached through a link to that folder.
  const cliHoldingOut = cliWith(() => {});
  const linkToCli = join(folder, "cli-link");
  symlinkSync(cliHoldingOut, linkToCli);
  const outInCli = join(linkToCli, "packages");
  const outLoop = join(folder, "loop");
  symlinkSync("loop", outLoop);
  const aFile = inputs.write("a-file", "");
  /** A new folder with the rights `mode`, which no umask widens. */
  const folderWith = (name: string, mode: number) => {
    mkdirSync(join(folder, name), { mode });
    return join(folder, name);
  };
  const readOnly = folderWith("read-only", 0o555);
  const unsearchable = folderWith("unsearchable", 0o666);

  /** Signing, for packages served from `address`. */
  const signedFor = (address: string) => ["--key", maker.secretKey, "--url", address];

  it.each([
    [["--nodes", missing], "Unknown option '--nodes'. The options are --out, --cli, --node, --key, --url, --notes"],
    [["extra"], "Unexpected argument 'extra'. The options are"],
    [["--node", missing], `--node names ${missing}, which is not a file.`],
    [["--node", folder], `--node names ${folder}, which is not a file.`],
    [["--cli", folder], `--cli names ${folder}, which holds no dist/bin.js.`],
    [["--key", missing, "--url", url], `--key names ${missing}, which is not a file.`],
    [["--node", unreadable], `--node names ${unreadable}, which this user cannot read.`],
    [["--cli", cliWith(() => {}, 0o600)], "cli, which this user cannot enter."],
    [["--cli", cliWith(() => {}, 0o300)], "cli, which this user cannot read."],
    [["--cli", join(unsearchable, "cli")], `--cli names ${unsearchable}/cli, which this user cannot enter.`],
    [["--cli", unreadableCli], `--cli names ${unreadableCli}, whose file dist/bin.js this user cannot read.`],
    [["--cli", cliWithLib(0o600)], "cli, whose folder lib this user cannot enter."],
    [["--cli", cliWithLib(0o300)], "cli, whose folder lib this user cannot read."],
    [["--cli", cliWith((within) => execFileSync("mkfifo", [join(within, "pipe")]))], "cli, whose pipe is neither a"],
    [["--cli", cliLinking("dist/node", process.execPath)], `cli, whose link dist/node leads out of it, to /`],
    [["--cli", cliLinking("dist/up", "../../cli-beside")], "cli, whose link dist/up leads out of it, to ../../cli"],
    [["--cli", cliLeavingThroughALink], "cli, whose link out leads out of it, to dist/self/.."],
    [["--cli", cliLeavingByItsName], "my-cli, whose link dist/again leads out of it, to ../../my-cli/dist/bin.js."],
    [["--key", unreadable, "--url", url], `--key names ${unreadable}, which this user cannot read.`],
    [["--key", maker.publicKeyFile, "--url", url], "maker.pub, which is minisign's public key, not its secret key,"],
    [["--key", aFile, "--url", url], `--key names ${aFile}, which is not a minisign secret key.`],
    [[...signedFor(url), "--notes", unreadable], `--notes names ${unreadable}, which this user cannot read.`],
    [["--key", maker.secretKey], "--key needs --url"],
    [["--url", url], "--url and --notes go with --key"],
    [signedFor("quorvel.example/up"), "--url names quorvel.example/up, which is not an"],
    [signedFor("http://quorvel.example/"), "--url names http://quorvel.example/, which"],
    [signedFor("https:x"), "--url names https:x, which names no host after https://."],
    [signedFor("https:///x"), "--url names https:///x, which names no host after"],
    [signedFor(" https://x"), '--url names " https://x", which holds a blank or a control'],
    [signedFor("https://x\n"), '--url names "https://x\\n", which holds a blank or a'],
    [signedFor("https://x/?a"), "--url names https://x/?a, which has a query or a fragment:"],
    [signedFor("https://x/%zz"), "--url names https://x/%zz, which has a % that is not"],
    [signedFor("https://x:65536/"), "--url names https://x:65536/, whose port is not a"],
    [signedFor("https://x:0/"), "--url names https://x:0/, whose port is not a number from"],
    [signedFor("https://[x]/"), "--url names https://[x]/, whose host in brackets is not"],
    [signedFor("https://x%c3/"), "--url names https://x%c3/, whose host is written with"],
    [signedFor("https://x%20y/"), "--url names https://x%20y/, whose host is written with"],
    [["--out", aFile], "a-file, not a folder."],
    [["--out", join(aFile, "sub")], `--out names ${aFile}/sub, below ${aFile}, which is not a folder.`],
    [["--out", readOnly], `--out names ${readOnly}, which this user cannot write in.`],
    [
      ["--out", join(readOnly, "new/packages")],
      `--out names ${readOnly}/new/packages, to be made in ${readOnly}, which this user cannot write in.`,
    ],
    [["--out", join(unsearchable, "packages")], `to be made in ${unsearchable}, which this user cannot write in.`],
    [["--out", outLoop], `--out names ${outLoop}, whose links lead round in a loop.`],
    [
      ["--cli", cliHoldingOut, "--out", outInCli],
      `--out names ${outInCli}, which lies inside --cli, whose copy would then hold itself.`,
    ],
    [["--out", ""], "--out names nothing."],
  ])("%j is refused", async (options, message) => {
    // Left by a row that failed, the mark would fail every row after it.
    rmSync(mark, { force: true });
    const { status, stderr } = await ended(packaging(options, env, asAnyone));
    expect([status, stderr]).toEqual([1, expect.stringContaining(message)]);
    expect(existsSync(mark)).toBe(false);
  });
});

it("a run that fails leaves no out folder where there was none", async () => {
  const { status } = await ended(packaging(["--out", join(folder, "new/packages"), "--node", nodeWith()]));
  expect(status).toBe(1);
  expect(existsSync(join(folder, "new"))).toBe(false);
});

it("a run that is stopped while it packs leaves the out folder as it was", async () => {
  const { out, holds } = earlierResults();
  const before = holds();
  const child = packaging(["--out", out, "--cli", cli, "--key", maker.secretKey, "--url", "https://quorvel.example/"]);
  const result = ended(child);
  // Stopped while the packer, and the tools it starts, write into the unfinished folder.
  const packing = () => ["", ...readdirSync(out)].some((name) => existsSync(join(out, name, "_CPack_Packages")));
  await expect.poll(packing).toBe(true);
  child.kill("SIGTERM");
  const { status } = await result;
  expect(holds()).toEqual(before);
  expect(status).toBe(143);
});

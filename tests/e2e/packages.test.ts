import { execFileSync } from "node:child_process";
import {
  chmodSync,
  copyFileSync,
  existsSync,
  mkdirSync,
  readdirSync,
  readFileSync,
  readlinkSync,
  realpathSync,
  symlinkSync,
} from "node:fs";
import { machine } from "node:os";
import { basename, join, resolve } from "node:path";
import { beforeAll, expect, it, onTestFinished } from "vitest";
import { version } from "../../package.json";
import { DRIVEN } from "./support/app";
import { serve, setUpDesktop } from "./support/fixtures";
import { Home, REPOSITORY } from "./support/home";
import { isRunning, mappedFiles, runningFrom, stopChild, until } from "./support/processes";
import { Maker } from "./support/releases";

const { desktop, launch } = setUpDesktop();
const maker = new Maker(new Home(desktop.folder));
/**
 * A link to the folder that the packaging makes for its results, whose path holds a space, a % and a ;: rpmbuild builds
 * in none of them, LLVM's tools read a % as their own, and CPack a ; as a list's. (rpm itself, which installs from the
 * link, reads a quote.)
 */
const out = join(desktop.folder, "the packages");
const MADE_AT = join(desktop.folder, "made 100%; here/packages");
/** The packager's own home, which packaging leaves as it was: rpm would keep a database there. */
const packagerHome = join(desktop.folder, "packager");
const APP_DIR = join(out, "Quorvel.AppDir");
/** What the rpm and the AppDir carry, since other distributions name these two otherwise; with their Debian packages. */
const LIBRARIES = [
  ["libsodium.so.23", "libsodium23"],
  ["libsimdjson.so.14", "libsimdjson14"],
] as const;
/** Like Debian's own files, it leaves a licence's full text to the system's common-licences folder. */
const NODE_LICENCE =
  "Copyright Node's makers, for this test.\n\nUse it under the Mozilla Public License 2.0, whose text is in\n" +
  "/usr/share/common-licenses/MPL-2.0.\n";
/** The licences that the carried terms leave to that folder: Node's in the fixture above, the libraries' in Debian's. */
const NODE_POINTS_TO = ["MPL-2.0"];
const LIBRARIES_POINT_TO = ["Apache-2.0", "CC0-1.0", "GPL-2", "MPL-2.0"];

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

const CLI = "usr/lib/quorvel-desktop/cli";
/** The files that the packages hold executable; everything else that they install from the packager is not. */
const EXECUTABLE = ["usr/bin/quorvel-desktop", "usr/bin/quorvel-node", `${CLI}/lib/tool`];

beforeAll(() => {
  const inputs = new Home(desktop.folder);
  // The CLI as a packager under umask 077 has it, with a file that every user may change, and its script reached
  // through a link inside it.
  inputs.write("cli/lib/main.js", "console.log(JSON.stringify(process.env.BUNDLED_NODE));", 0o600);
  inputs.write("cli/lib/tool", "#!/bin/sh\n", 0o700);
  inputs.write("cli/README", "Any user may change this.", 0o666);
  mkdirSync(join(inputs.path, "cli/dist"));
  symlinkSync("../lib/main.js", join(inputs.path, "cli/dist/bin.js"));
  for (const folder of ["cli/lib", "cli/dist", "cli"]) chmodSync(join(inputs.path, folder), 0o700);
  // Laid out as Node's own archives are, with the licence beside the bin folder.
  const node = inputs.write("node/bin/node", `#!/bin/sh\nBUNDLED_NODE=yes exec "${process.execPath}" "$@"\n`);
  inputs.write("node/LICENSE", NODE_LICENCE);
  const options = ["--out", out, "--cli", join(inputs.path, "cli"), "--node", node, "--key", maker.secretKey];
  mkdirSync(packagerHome);
  symlinkSync(MADE_AT, out);
  // Packed under umask 077, as by a packager who keeps their files to themselves.
  const packaging = [join(REPOSITORY, "node_modules/.bin/tsx"), "packaging/main.ts", ...options];
  execFileSync("sh", ["-c", 'umask 077 && exec "$@"', "sh", ...packaging, "--url", "https://quorvel.example/"], {
    // The build that packaging starts when the program is out of date keeps the compiler's cache where every other
    // build here keeps it: the packager's home holds only what the packaging itself would leave there.
    env: {
      ...process.env,
      HOME: packagerHome,
      CCACHE_DIR: execFileSync("ccache", ["-k", "cache_dir"]).toString().trim(),
    },
    stdio: "pipe",
  });
});

it("packaging writes nothing into the packager's home", () => {
  expect(readdirSync(packagerHome)).toEqual([]);
});

function packageFile(kind: "deb" | "rpm"): string {
  return join(out, basename(listed(kind).url));
}

function listed(kind: "deb" | "rpm"): { url: string; signature: string } {
  return JSON.parse(readFileSync(join(out, "latest.json"), "utf8")).packages[`${kind}-${machine()}`];
}

/** Installs the package with the system's own tool into the scratch root of a fresh home, and answers the home. */
function install(kind: "deb" | "rpm"): Home {
  const { tool, options } = TOOLS[kind];
  const home = new Home(desktop.folder);
  home.write("root/var/lib/dpkg/status", "");
  home.write("bin/pkexec", '#!/bin/sh\nexec "$@"\n', 0o755);
  const scratchTool = home.write(`bin/${tool}`, `#!/bin/sh\nexec /usr/bin/${tool} ${options} "$@"\n`, 0o755);
  execFileSync(scratchTool, ["--install", packageFile(kind)], {
    env: { ...desktop.env, HOME: home.path },
    stdio: "pipe",
  });
  return home;
}

/**
 * What the package installs, by each path below its root: its kind and modes as `ls -l` shows them, and its owner and
 * group, as the package records them.
 */
function recordedModes(kind: "deb" | "rpm" | "AppDir"): Map<string, { mode: string; owner: string }> {
  const [program = "", ...args] = {
    deb: ["dpkg-deb", "--contents", packageFile("deb")],
    rpm: [
      "rpm",
      "-qp",
      "--qf",
      "[%{FILEMODES:perms} %{FILEUSERNAME}/%{FILEGROUPNAME} %{FILENAMES}\n]",
      packageFile("rpm"),
    ],
    AppDir: ["find", APP_DIR, "-printf", "%M %u/%g %P\n"],
  }[kind];
  // In the desktop's home, where rpm may keep its database.
  const listing = execFileSync(program, args, { encoding: "utf8", env: { ...desktop.env, LC_ALL: "C" } });
  // A deb's listing gives each entry's size and time too, its path from "./", a folder's with a "/" after it, and a
  // link's target.
  const line = kind === "deb" ? /^(\S+) (\S+) +\d+ \S+ \S+ \.\/(.*?)\/?(?: -> .*)?$/ : /^(\S+) (\S+) \/?(.*)$/;
  const entries = listing
    .trimEnd()
    .split("\n")
    .map((entry) => line.exec(entry) ?? []);
  return new Map(entries.map(([, mode = "", owner = "", path = ""]) => [path, { mode, owner }]));
}

/** Where the package puts its files: the scratch root that it was installed in, or the AppDir. */
function installedRoot(kind: "deb" | "rpm" | "AppDir"): string {
  return kind === "AppDir" ? APP_DIR : join(install(kind).path, "root");
}

/** The paragraphs of a copyright file in Debian's machine-readable format, each a map of its fields. */
function paragraphs(copyright: string): Map<string, string>[] {
  return copyright.split("\n\n").map((paragraph) => {
    const fields = new Map<string, string>();
    for (const [, name = "", value = ""] of paragraph.matchAll(/^([\w-]+):[ \t]*(.*(?:\n[ \t].*)*)/gm)) {
      fields.set(name, value);
    }
    return fields;
  });
}

/** A field's text below its first line, as it stood before it was indented. */
function textOf(field = ""): string {
  const lines = field.split("\n").slice(1);
  return lines.map((line) => (line === " ." ? "" : line.slice(1))).join("\n");
}

/** A licence text as a copyright file keeps it: without the blank lines around it, nor the blanks that ended its lines. */
const asWritten = (text: string) =>
  text
    .replace(/^(?:[ \t]*\n)+/, "")
    .trimEnd()
    .split("\n")
    .map((line) => line.trimEnd())
    .join("\n");

it.each(["deb", "rpm"] as const)("the %s installs, runs with its own CLI, and updates itself", async (kind) => {
  const {
    needs: [query = "", flag = ""],
  } = TOOLS[kind];
  const key = `${kind}-${machine()}`;
  const file = packageFile(kind);
  expect(listed(kind).signature).toContain(`version:${version}\n`);
  expect(desktop.run(query, flag, file)).toMatch(/libwebkit2gtk-4\.1/);

  const home = install(kind);
  expect(existsSync(join(home.path, "root/usr/share/applications/quorvel-desktop.desktop"))).toBe(true);

  // The installed version is the driven program; the update puts the packaged product back in its place.
  const program = join(home.path, "root/usr/bin/quorvel-desktop");
  const packaged = readFileSync(program);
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
  // The old window can outlive its process by a moment, so the window looked for is the new process's. That process
  // runs the installed file, and lives until the test ends, while what it runs is read. Its watcher, a fork that
  // names itself, runs the same file.
  const isProgram = (pid: number) => pid !== app.pid && readFileSync(`/proc/${pid}/comm`, "utf8") !== "quorvel-watch\n";
  const restarted = await until("the restarted program", () => runningFrom(program).find(isProgram));
  onTestFinished(async () => {
    process.kill(restarted);
    await expect.poll(() => isRunning(restarted)).toBe(false);
  });
  await desktop.findWindow("^Quorvel$", restarted);
  expect(readFileSync(`/proc/${restarted}/exe`).equals(packaged)).toBe(true);
});

/** What the program holds compiled in, by the name of its terms, with where those terms come from. */
const COMPILED_IN = {
  react: "node_modules/react/LICENSE",
  "nlohmann-json": "/usr/share/doc/nlohmann-json3-dev/copyright",
};

/**
 * The paragraphs that hold a licence's text for the paragraphs above them: the terms of what the program holds
 * compiled in, and every licence that the file leaves to the system's common-licences folder, in full.
 */
function expectStandAloneTexts(copyright: string, common: readonly string[]): void {
  const pointers = Array.from(copyright.matchAll(/\/usr\/share\/common-licenses\/([\w+-]+(?:\.[\w+-]+)*)/g));
  expect([...new Set(pointers.map(([, name]) => name))].sort()).toEqual(common);
  const sources = new Map([
    ...Object.entries(COMPILED_IN),
    ...common.map((name) => [name, `/usr/share/common-licenses/${name}`] as const),
  ]);
  const standAlone = paragraphs(copyright).filter((paragraph) => !paragraph.has("Files") && paragraph.has("License"));
  const texts = new Map(standAlone.map((paragraph) => [paragraph.get("License")?.split("\n")[0] ?? "", paragraph]));
  expect([...texts.keys()].sort()).toEqual([...sources.keys()].sort());
  for (const [name, source] of sources) {
    expect(textOf(texts.get(name)?.get("License")), name).toBe(
      asWritten(readFileSync(resolve(REPOSITORY, source), "utf8")),
    );
  }
  // One text serves the libraries of the page that share it.
  for (const library of ["react-dom", "scheduler"]) {
    expect(readFileSync(join(REPOSITORY, `node_modules/${library}/LICENSE`), "utf8")).toBe(
      readFileSync(join(REPOSITORY, COMPILED_IN.react), "utf8"),
    );
  }
  expect(texts.get("react")?.get("Comment")).toBe("The terms of react, react-dom and scheduler.");
}

it.each([
  ["deb", "usr/share/doc/quorvel-desktop/copyright", [], NODE_POINTS_TO],
  ["rpm", "usr/share/licenses/quorvel-desktop/copyright", LIBRARIES, LIBRARIES_POINT_TO],
  ["AppDir", "usr/share/doc/quorvel-desktop/copyright", LIBRARIES, LIBRARIES_POINT_TO],
] as const)("the %s carries the terms of all it holds, and its program stripped", (kind, path, libraries, common) => {
  const root = installedRoot(kind);
  const copyright = readFileSync(join(root, path), "utf8");
  const [header, own, ...rest] = paragraphs(copyright);
  expect(header?.get("Format")).toBe("https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/");
  expect([own?.get("Files"), own?.get("License")?.split("\n")[0]]).toEqual(["*", "proprietary"]);

  const carried = rest.filter((paragraph) => paragraph.has("Files"));
  const terms = new Map(carried.map((paragraph) => [paragraph.get("Files") ?? "", paragraph]));
  const expected = new Map(libraries.map(([library, debian]) => [`usr/lib/quorvel-desktop/${library}`, debian]));
  expect([...terms.keys()]).toEqual(["usr/bin/quorvel-desktop", ...expected.keys(), "usr/bin/quorvel-node"]);
  expect(terms.get("usr/bin/quorvel-desktop")?.get("License")).toBe("proprietary and react and nlohmann-json");
  for (const [file, debian] of expected) {
    expect(existsSync(join(root, file))).toBe(true);
    const text = readFileSync(`/usr/share/doc/${debian}/copyright`, "utf8");
    expect(textOf(terms.get(file)?.get("License")), file).toBe(asWritten(text));
  }
  const node = terms.get("usr/bin/quorvel-node");
  expect([node?.get("Copyright"), textOf(node?.get("License"))]).toEqual([
    "Node's makers, for this test.",
    asWritten(NODE_LICENCE),
  ]);
  expectStandAloneTexts(copyright, common);

  const program = join(root, "usr/bin/quorvel-desktop");
  const sections = execFileSync("readelf", ["--section-headers", program], { encoding: "utf8" });
  expect(sections).toMatch(/\.dynsym/);
  expect(sections).not.toMatch(/\.symtab|\.debug/);
});

it.each(["deb", "rpm", "AppDir"] as const)(
  "the %s holds all for every user to read, and its owner to change",
  (kind) => {
    const recorded = recordedModes(kind);
    const modes = new Map<string, string>();
    for (const [path, { mode }] of recorded) if (!mode.startsWith("l")) modes.set(path, mode);
    const readableByAll = (path: string, mode: string) =>
      mode.startsWith("d") ? "drwxr-xr-x" : EXECUTABLE.includes(path) ? "-rwxr-xr-x" : "-rw-r--r--";
    expect(Object.fromEntries(modes)).toEqual(
      Object.fromEntries([...modes].map(([path, mode]) => [path, readableByAll(path, mode)])),
    );
    const fromCli = [CLI, `${CLI}/lib`, `${CLI}/lib/main.js`, `${CLI}/README`];
    expect([...modes.keys()]).toEqual(expect.arrayContaining([...EXECUTABLE, ...fromCli]));
    // The packager owns the AppDir; a package's owner is root.
    if (kind !== "AppDir")
      expect(new Set([...recorded.values()].map(({ owner }) => owner))).toEqual(new Set(["root/root"]));
    // The link inside the CLI's folder goes as a link, as it was.
    expect(readlinkSync(join(installedRoot(kind), CLI, "dist/bin.js"))).toBe("../lib/main.js");
  },
);

/**
 * The command, run where the system's own copies of the libraries that the packages carry cannot be loaded: in a
 * mount namespace of its own, each is covered by an empty file, as if it were missing.
 */
function withoutSystemCopies(command: string[]): string[] {
  const known = execFileSync("/sbin/ldconfig", ["--print-cache"], { encoding: "utf8" });
  const copies = LIBRARIES.map(([library]) => {
    const copy = new RegExp(`${library.replaceAll(".", "\\.")} .*=> (\\S+)`).exec(known)?.[1] ?? "";
    return JSON.stringify(realpathSync(copy));
  });
  const hide = `for copy in ${copies.join(" ")}; do mount --bind /dev/null "$copy" || exit 1; done; exec "$@"`;
  return ["unshare", "--user", "--map-root-user", "--mount", "sh", "-c", hide, "sh", ...command];
}

it.each([
  ["AppDir", "AppRun"],
  ["rpm", "usr/bin/quorvel-desktop"],
] as const)("the %s starts on the libraries it carries where the system has none", async (kind, program) => {
  const root = installedRoot(kind);
  const [command = "", ...args] = withoutSystemCopies([join(root, program)]);
  const started = desktop.spawn(command, args, new Home(desktop.folder).env);
  onTestFinished(() => stopChild(started));
  await desktop.findWindow("^Quorvel$", started.pid);
  const mapped = mappedFiles(started.pid ?? 0);
  for (const [library] of LIBRARIES) {
    const name = library.slice(0, library.indexOf(".so") + 3);
    const loaded = mapped.filter((file) => basename(file).startsWith(name));
    expect(loaded).toEqual([realpathSync(join(root, "usr/lib/quorvel-desktop", library))]);
  }
});

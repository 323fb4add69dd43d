// Lays out what a package installs below /usr.
import { execFileSync } from "node:child_process";
import { chmodSync, mkdirSync, readFileSync, rmSync, symlinkSync, writeFileSync } from "node:fs";
import { basename, dirname, join } from "node:path";
import { copyCli } from "./cliFolder";
import { type Carried, copyrightFile } from "./copyright";
import { iconFiles } from "./icons";
import { compiledIn, debianCopyrightOf, nodeLicence } from "./licences";

const PROGRAM = "build/release/quorvel-desktop";
const RESOURCES = "lib/quorvel-desktop";
const ELF = Buffer.from("\x7fELF", "latin1");
/** Where each kind of package keeps the terms of what it carries. */
const COPYRIGHT = {
  deb: "share/doc/quorvel-desktop/copyright",
  rpm: "share/licenses/quorvel-desktop/copyright",
  appimage: "share/doc/quorvel-desktop/copyright",
};

export interface Bundled {
  /** The CLI's folder, which holds dist/bin.js. */
  cli?: string;
  node?: string;
}

function put(path: string, content: string | Buffer, mode = 0o644): void {
  mkdirSync(dirname(path), { recursive: true });
  writeFileSync(path, content);
  chmodSync(path, mode);
}

/** A program without its symbol table and debugging information, which only a debugger reads. */
function putProgram(path: string, source: string): void {
  const content = readFileSync(source);
  put(path, content, 0o755);
  // Named from its own folder: LLVM's tools take each % in the path of what they write as a place for a random letter
  // of their scratch file's name, which then lies in a folder that is not there.
  const strip = ["--strip-all", basename(path)];
  if (content.subarray(0, ELF.length).equals(ELF)) execFileSync("llvm-strip-16", strip, { cwd: dirname(path) });
}

/** Outside Debian these two go by other names, so they travel with the program, and their terms with them. */
function stageLibraries(usr: string): Carried[] {
  const linked = execFileSync("ldd", [PROGRAM], { encoding: "utf8" });
  return Array.from(
    linked.matchAll(/((libsimdjson|libsodium)\.so\.\d+) => (\S+)/g),
    ([, file = "", name = "", path = ""]) => {
      put(join(usr, RESOURCES, file), readFileSync(path));
      const text = debianCopyrightOf(path);
      if (text === undefined) throw new Error(`No copyright file came with ${path}.`);
      return { files: `usr/${RESOURCES}/${file}`, licence: name, text };
    },
  );
}

export function stage(usr: string, kind: "deb" | "rpm" | "appimage", { cli, node }: Bundled): void {
  rmSync(usr, { recursive: true, force: true });
  putProgram(join(usr, "bin/quorvel-desktop"), PROGRAM);
  put(join(usr, "share/applications/quorvel-desktop.desktop"), readFileSync("packaging/quorvel-desktop.desktop"));
  for (const [path, content] of Object.entries(iconFiles())) put(join(usr, path), content);
  if (kind !== "appimage") put(join(usr, RESOURCES, "bundle-kind"), `${kind}\n`);
  const carried = kind === "deb" ? [] : stageLibraries(usr);
  if (node) {
    putProgram(join(usr, "bin/quorvel-node"), node);
    carried.push({ files: "usr/bin/quorvel-node", licence: "Node.js", text: nodeLicence(node) });
  }
  if (cli) copyCli(cli, join(usr, RESOURCES, "cli"));
  put(join(usr, COPYRIGHT[kind]), copyrightFile(compiledIn(), carried));
}

export function stageAppDir(appDir: string, bundled: Bundled): void {
  rmSync(appDir, { recursive: true, force: true });
  stage(join(appDir, "usr"), "appimage", bundled);
  const icon = "usr/share/icons/hicolor/256x256/apps/quorvel-desktop.png";
  symlinkSync("usr/bin/quorvel-desktop", join(appDir, "AppRun"));
  symlinkSync("usr/share/applications/quorvel-desktop.desktop", join(appDir, "quorvel-desktop.desktop"));
  symlinkSync(icon, join(appDir, "quorvel-desktop.png"));
  symlinkSync(icon, join(appDir, ".DirIcon"));
}

// Lays out what a package installs below /usr.
import { execFileSync } from "node:child_process";
import { chmodSync, cpSync, mkdirSync, readFileSync, rmSync, symlinkSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { iconFiles } from "./icons";

const PROGRAM = "build/release/quorvel-desktop";
const RESOURCES = "lib/quorvel-desktop";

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

/** Outside Debian these two go by other names, so they travel with the program. */
function stageLibraries(usr: string): void {
  const linked = execFileSync("ldd", [PROGRAM], { encoding: "utf8" });
  for (const [, file = "", name, version, path = ""] of linked.matchAll(
    /((libsimdjson|libsodium)\.so\.(\d+)) => (\S+)/g,
  )) {
    put(join(usr, RESOURCES, file), readFileSync(path));
    put(join(usr, RESOURCES, `${name}.copyright`), readFileSync(`/usr/share/doc/${name}${version}/copyright`));
  }
}

export function stage(usr: string, kind: "deb" | "rpm" | "appimage", { cli, node }: Bundled): void {
  rmSync(usr, { recursive: true, force: true });
  put(join(usr, "bin/quorvel-desktop"), readFileSync(PROGRAM), 0o755);
  put(join(usr, "share/applications/quorvel-desktop.desktop"), readFileSync("packaging/quorvel-desktop.desktop"));
  for (const [path, content] of Object.entries(iconFiles())) put(join(usr, path), content);
  if (kind !== "appimage") put(join(usr, RESOURCES, "bundle-kind"), `${kind}\n`);
  if (kind !== "deb") stageLibraries(usr);
  if (node) put(join(usr, "bin/quorvel-node"), readFileSync(node), 0o755);
  if (cli) cpSync(cli, join(usr, RESOURCES, "cli"), { recursive: true, verbatimSymlinks: true });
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

// The CLI's folder: as it must be to go into the packages, what it holds readable and its links kept inside it, and
// how it goes in.
import {
  chmodSync,
  constants,
  copyFileSync,
  existsSync,
  mkdirSync,
  readlinkSync,
  realpathSync,
  type Stats,
  statSync,
  symlinkSync,
} from "node:fs";
import { dirname, isAbsolute, join, relative } from "node:path";
import { isFile, isOutside, may, treeBelow } from "./files";

/**
 * Whether the relative link `link` in the folder `root` steps up out of it anywhere on its way, even to come back in:
 * it comes back by the packager's name for the folder, which the packages do not keep.
 */
function climbsOut(root: string, link: string): boolean {
  let depth = relative(root, dirname(link)).split("/").filter(Boolean).length;
  for (const step of readlinkSync(link).split("/")) {
    if (step === "..") depth--;
    else if (step !== "" && step !== ".") depth++;
    if (depth < 0) return true;
  }
  return false;
}

/**
 * Whether the link `link` in the folder `root` leads out of it. An absolute link does, even to a file inside, which is
 * elsewhere once installed; a relative one does when its own path goes up and out, or when the links that it passes
 * through take it out.
 */
function leadsOutside(root: string, link: string): boolean {
  if (isAbsolute(readlinkSync(link)) || climbsOut(root, link)) return true;
  // A link to nothing yet leads wherever its own path does. Node's own realpath reads ".." before the links, as a path.
  return existsSync(link) && isOutside(realpathSync.native(root), realpathSync.native(link));
}

/**
 * What keeps the CLI's folder `cli` from going into the packages as it is, if anything. What it holds must be readable
 * by this user, and its links must stay inside it. A link that leads out is refused rather than shipped as what it
 * points at: it is most often a development link, as npm link makes, to a tree that the packager has not looked at
 * and that could hold anything, the packager's home or the folder itself included.
 */
export function cliFault(cli: string): string | undefined {
  let folder: Stats | undefined;
  try {
    folder = statSync(cli);
  } catch (error) {
    // Below a folder that this user cannot search, the CLI's folder may well be there, but cannot be entered.
    if ((error as NodeJS.ErrnoException).code === "EACCES") return "which this user cannot enter";
  }
  if (!folder?.isDirectory()) return "which holds no dist/bin.js";
  if (!may(cli, constants.X_OK)) return "which this user cannot enter";
  if (!may(cli, constants.R_OK)) return "which this user cannot read";
  if (!isFile(join(cli, "dist/bin.js"))) return "which holds no dist/bin.js";
  for (const { relative: name, stats } of treeBelow(cli)) {
    const path = join(cli, name);
    if (stats.isSymbolicLink()) {
      if (leadsOutside(cli, path)) return `whose link ${name} leads out of it, to ${readlinkSync(path)}`;
    } else if (stats.isDirectory()) {
      if (!may(path, constants.X_OK)) return `whose folder ${name} this user cannot enter`;
      if (!may(path, constants.R_OK)) return `whose folder ${name} this user cannot read`;
    } else if (!stats.isFile()) {
      return `whose ${name} is neither a file, a folder nor a link`;
    } else if (!may(path, constants.R_OK)) {
      return `whose file ${name} this user cannot read`;
    }
  }
}

/**
 * Copies the CLI's folder to `to`, each folder 0755 and each file 0644, or 0755 where it is executable: the packages
 * install what they hold as the packager's modes were, so a file that every user may change, or one that only root may
 * read, would be installed so. Its links, which lead inside it, go as they are.
 */
export function copyCli(cli: string, to: string): void {
  mkdirSync(to, { recursive: true });
  chmodSync(to, 0o755);
  for (const { relative: name, stats } of treeBelow(cli)) {
    const [from, into] = [join(cli, name), join(to, name)];
    if (stats.isSymbolicLink()) {
      symlinkSync(readlinkSync(from), into);
    } else if (stats.isDirectory()) {
      mkdirSync(into);
      chmodSync(into, 0o755);
    } else {
      copyFileSync(from, into);
      chmodSync(into, stats.mode & 0o111 ? 0o755 : 0o644);
    }
  }
}

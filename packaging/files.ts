// What the packaging asks of files and folders, before the build and while it lays out the packages.
import { accessSync, existsSync, lstatSync, readdirSync, type Stats, statSync } from "node:fs";
import { isAbsolute, join, relative } from "node:path";

export interface Entry {
  /** The entry's path from the folder walked. */
  relative: string;
  /** Its own kind and mode: a link is not followed. */
  stats: Stats;
}

/**
 * Every entry below `root`, in name order, each folder just before what it holds. A folder is read only once the walk
 * goes on past it, so a caller that stops at a folder that it may not read stops the walk before it fails there.
 */
export function* treeBelow(root: string, below = ""): Generator<Entry> {
  for (const name of readdirSync(join(root, below)).sort()) {
    const path = join(below, name);
    const stats = lstatSync(join(root, path));
    yield { relative: path, stats };
    if (stats.isDirectory()) yield* treeBelow(root, path);
  }
}

export function isFile(path: string): boolean {
  return existsSync(path) && statSync(path).isFile();
}

/** Whether this user may `mode` (`constants.R_OK` and the like) the existing `path`. */
export function may(path: string, mode: number): boolean {
  try {
    accessSync(path, mode);
    return true;
  } catch {
    return false;
  }
}

/** Whether `path` lies outside the folder `root`. */
export function isOutside(root: string, path: string): boolean {
  const way = relative(root, path);
  return way === ".." || way.startsWith("../") || isAbsolute(way);
}

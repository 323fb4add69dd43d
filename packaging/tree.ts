// The walk through a folder that the packaging checks before the build and copies into the packages.
import { lstatSync, readdirSync, type Stats } from "node:fs";
import { join } from "node:path";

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
export function* treeBelow(root: string, relative = ""): Generator<Entry> {
  for (const name of readdirSync(join(root, relative)).sort()) {
    const path = join(relative, name);
    const stats = lstatSync(join(root, path));
    yield { relative: path, stats };
    if (stats.isDirectory()) yield* treeBelow(root, path);
  }
}

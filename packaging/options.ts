// The options of scripts/package, read and checked before anything is built: the build takes minutes, and a mistyped
// option or a file that is not there is told at once, by the option that names it.
import { accessSync, constants, existsSync, statSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { parseArgs } from "node:util";

export interface PackageOptions {
  /** Where the results go. */
  out: string;
  /** The CLI's folder, which holds dist/bin.js. */
  cli?: string;
  /** A Node binary to carry as quorvel-node. */
  node?: string;
  /** Signing: minisign's secret key, the address the packages will be served from, and release notes. */
  signing?: { key: string; url: string; notes?: string };
}

const NAMES = ["out", "cli", "node", "key", "url", "notes"] as const;

function isFile(path: string): boolean {
  return existsSync(path) && statSync(path).isFile();
}

/** Whether this user may `mode` (`constants.R_OK` and the like) the existing `path`. */
function may(path: string, mode: number): boolean {
  try {
    accessSync(path, mode);
    return true;
  } catch {
    return false;
  }
}

/** What keeps the packaging from making the folder `out`, if it is not there, and making files in it. */
function outFault(out: string): string | undefined {
  // Below a file, or below a folder that this user cannot search, nothing is there: look at the first that is.
  let folder = out;
  while (!existsSync(folder)) folder = dirname(folder);
  if (!statSync(folder).isDirectory())
    return folder === out ? "not a folder" : `below ${folder}, which is not a folder`;
  if (!may(folder, constants.W_OK | constants.X_OK)) {
    return `${folder === out ? "" : `to be made in ${folder}, `}which this user cannot write in`;
  }
}

/** Reads the command line; relative paths are taken from `callerFolder`. Throws with a message for the user. */
export function readOptions(args: string[], callerFolder: string): PackageOptions {
  const text = { type: "string" } as const;
  let values: Partial<Record<(typeof NAMES)[number], string>>;
  try {
    ({ values } = parseArgs({ args, options: Object.fromEntries(NAMES.map((name) => [name, text])) }));
  } catch (error) {
    const code = (error as { code?: string }).code;
    if (code !== "ERR_PARSE_ARGS_UNKNOWN_OPTION" && code !== "ERR_PARSE_ARGS_UNEXPECTED_POSITIONAL") throw error;
    const options = NAMES.map((name) => `--${name}`).join(", ");
    throw new Error(`${(error as Error).message.split(".")[0]}. The options are ${options}; see docs/releasing.md.`);
  }
  const empty = NAMES.find((name) => values[name] === "");
  if (empty) throw new Error(`--${empty} names nothing.`);
  const path = (given?: string) => given && resolve(callerFolder, given);
  const [out, cli, node, key, notes] = [values.out, values.cli, values.node, values.key, values.notes].map(path);

  const outFolder = out ?? resolve("build/packages");
  const outProblem = outFault(outFolder);
  if (outProblem) throw new Error(`--out names ${outFolder}, ${outProblem}.`);
  if (cli && !isFile(join(cli, "dist/bin.js"))) throw new Error(`--cli names ${cli}, which holds no dist/bin.js.`);
  for (const [option, file] of [
    ["--node", node],
    ["--key", key],
    ["--notes", notes],
  ]) {
    if (file && !isFile(file)) throw new Error(`${option} names ${file}, which is not a file.`);
    if (file && !may(file, constants.R_OK)) throw new Error(`${option} names ${file}, which this user cannot read.`);
  }
  if (key && !values.url) throw new Error("--key needs --url, the address the packages will be served from.");
  if (!key && (values.url || notes)) throw new Error("--url and --notes go with --key, which signs the packages.");
  // The program fetches its updates over https alone, so a manifest that points elsewhere would update nobody.
  if (values.url && URL.parse(values.url)?.protocol !== "https:") {
    throw new Error(`--url names ${values.url}, which is not an https address.`);
  }

  return {
    out: outFolder,
    cli,
    node,
    signing: key && values.url ? { key, url: values.url, notes } : undefined,
  };
}

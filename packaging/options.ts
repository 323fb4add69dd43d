// The options of scripts/package, read and checked before anything is built: the build takes minutes, and a mistyped
// option or a file that is not there is told at once, by the option that names it.
import { constants, existsSync, readFileSync, readlinkSync, realpathSync, statSync } from "node:fs";
import { isIPv6 } from "node:net";
import { dirname, join, relative, resolve } from "node:path";
import { parseArgs } from "node:util";
import { cliFault } from "./cliFolder";
import { isFile, isOutside, may } from "./files";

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
const BLANK_OR_CONTROL = /[\s\p{Cc}]/u;

/** `path`, or the nearest folder above it that is there. */
function nearestThere(path: string): string {
  let there = path;
  while (!existsSync(there)) there = dirname(there);
  return there;
}

/** Where `path` is reached, with the links in the part of it that is there followed. */
function reached(path: string): string {
  const there = nearestThere(path);
  return join(realpathSync.native(there), relative(there, path));
}

/**
 * `out` with each link in it that points where nothing is yet followed, so that the folder is made where the link
 * points: making a folder does not follow a link, and fails on it.
 */
function followedOut(out: string): string {
  let path = out;
  // As many links as the system itself follows in one path.
  for (let hops = 0; hops < 40; hops++) {
    const existing = nearestThere(path);
    if (existing === path) return path;
    const [first = "", ...rest] = relative(existing, path).split("/");
    let target: string;
    try {
      target = readlinkSync(join(existing, first));
    } catch {
      return path;
    }
    // The link's target is read from where the link really is, as the system reads it.
    path = resolve(realpathSync.native(existing), target, ...rest);
  }
  throw new Error(`--out names ${out}, whose links lead round in a loop.`);
}

/**
 * What keeps `key` from being a minisign secret key, if anything. Both of minisign's key files hold a comment line and
 * then a line of Base64: a secret key's decodes to 158 bytes beginning "Ed", the signature's kind, and a public key's to
 * 42, which begin so too.
 */
function keyFault(key: string): string | undefined {
  const line = readFileSync(key, "utf8").split("\n")[1]?.trim() ?? "";
  const bytes = /^[A-Za-z\d+/]+={0,2}$/.test(line) ? Buffer.from(line, "base64") : Buffer.alloc(0);
  if (bytes.length === 42) return "which is minisign's public key, not its secret key, which signs";
  if (bytes.length !== 158 || bytes.toString("latin1", 0, 2) !== "Ed") return "which is not a minisign secret key";
}

/** What keeps the packaging from making the folder `out`, if it is not there, and making files in it. */
function outFault(out: string): string | undefined {
  // Below a file, or below a folder that this user cannot search, nothing is there: look at the first that is.
  const folder = nearestThere(out);
  if (!statSync(folder).isDirectory())
    return folder === out ? "not a folder" : `below ${folder}, which is not a folder`;
  if (!may(folder, constants.W_OK | constants.X_OK)) {
    return `${folder === out ? "" : `to be made in ${folder}, `}which this user cannot write in`;
  }
}

function decoded(text: string): string | undefined {
  try {
    return decodeURIComponent(text);
  } catch {
    return undefined;
  }
}

/**
 * What keeps the updater from reading `url` as the address it is written as, if anything. The updater reads addresses
 * by RFC 3986, with GLib's parser and libsoup's flags for http (core/src/update/fetch.cpp), not as a browser does: it
 * trims no blank, keeps a line break in the host it looks up, takes a host only after "//" (so "https:x" has none), and
 * refuses a "%" without two hexadecimal digits, a port above 65535 and brackets around anything but an IPv6 address. A
 * host written with %-escapes, or port 0, it takes, and then finds nothing there. The packages' addresses are this one
 * followed by "/" and their escaped file names: after a query or a fragment, those names would be no part of the path
 * that is fetched.
 */
function urlFault(url: string): string | undefined {
  if (BLANK_OR_CONTROL.test(url)) return "which holds a blank or a control character";
  if (/^[a-z][a-z\d+.-]*:/i.exec(url)?.[0].toLowerCase() !== "https:") return "which is not an https address";
  // The authority ends at the path; its user, if any, at the first "@", and its host at the first ":" outside brackets.
  const authority = /^https:\/\/([^/?#]*)/i.exec(url)?.[1] ?? "";
  const [, host, port] = /^(\[[^\]]*\]|[^:]*)(?::(.*))?$/.exec(authority.slice(authority.indexOf("@") + 1)) ?? [];
  if (!host) return "which names no host after https://";
  if (/[?#]/.test(url)) return "which has a query or a fragment: a package's address is it followed by the file's name";
  if (/%(?![\da-f]{2})/i.test(url)) return "which has a % that is not followed by two hexadecimal digits";
  if (host.startsWith("[")) {
    if (!isIPv6(decoded(host.slice(1, -1)) ?? "")) return "whose host in brackets is not an IPv6 address";
  } else if (host.includes("%")) {
    return "whose host is written with %-escapes, which name no host that can be looked up";
  }
  if (port !== undefined && !(/^\d*$/.test(port) && Number(port) <= 65535 && (port === "" || Number(port) > 0)))
    return "whose port is not a number from 1 to 65535";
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

  const outGiven = out ?? resolve("build/packages");
  const outFolder = followedOut(outGiven);
  const outProblem = outFault(outFolder);
  if (outProblem) throw new Error(`--out names ${outGiven}, ${outProblem}.`);
  const cliProblem = cli && cliFault(cli);
  if (cliProblem) throw new Error(`--cli names ${cli}, ${cliProblem}.`);
  // The CLI's folder is copied into the packages, which are made in the out folder: inside it, it would take in
  // its own copy without end.
  if (cli && !isOutside(realpathSync.native(cli), reached(outFolder))) {
    throw new Error(`--out names ${outGiven}, which lies inside --cli, whose copy would then hold itself.`);
  }
  for (const [option, file] of [
    ["--node", node],
    ["--key", key],
    ["--notes", notes],
  ]) {
    if (file && !isFile(file)) throw new Error(`${option} names ${file}, which is not a file.`);
    if (file && !may(file, constants.R_OK)) throw new Error(`${option} names ${file}, which this user cannot read.`);
  }
  const keyProblem = key && keyFault(key);
  if (keyProblem) throw new Error(`--key names ${key}, ${keyProblem}.`);
  if (key && !values.url) throw new Error("--key needs --url, the address the packages will be served from.");
  if (!key && (values.url || notes)) throw new Error("--url and --notes go with --key, which signs the packages.");
  // A manifest that points where the updater does not go, or not where it was meant to, would update nobody.
  const urlProblem = values.url && urlFault(values.url);
  if (values.url && urlProblem) {
    // Quoted, a blank or a line break at either end shows.
    const shown = BLANK_OR_CONTROL.test(values.url) ? JSON.stringify(values.url) : values.url;
    throw new Error(`--url names ${shown}, ${urlProblem}.`);
  }

  return {
    out: outFolder,
    cli,
    node,
    signing: key && values.url ? { key, url: values.url, notes } : undefined,
  };
}

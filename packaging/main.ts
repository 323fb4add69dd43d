// The work of scripts/package; docs/releasing.md describes the options.
import {
  copyFileSync,
  existsSync,
  mkdirSync,
  mkdtempSync,
  readdirSync,
  readFileSync,
  renameSync,
  rmSync,
  writeFileSync,
} from "node:fs";
import { machine, tmpdir } from "node:os";
import { basename, join, resolve } from "node:path";
import { description, name, version } from "../package.json";
import { readOptions } from "./options";
import { run, stopOnSignals, stopStatus, throwIfStopped } from "./run";
import { type Bundled, stage, stageAppDir } from "./stage";

const FILE_NAME = `${name}-${version}-${machine()}`;
const EXTENSIONS = { deb: "deb", rpm: "rpm", appimage: "AppImage" };

/** Makes the package of `kind` in `work`, and nothing else there. */
async function pack(kind: "deb" | "rpm", work: string, bundled: Bundled): Promise<void> {
  const tree = join(work, "staged");
  stage(tree, kind, bundled);
  const env = {
    ...process.env,
    PACKAGE_TREE: tree,
    PACKAGE_FILE: FILE_NAME,
    // To both tools a tilde means "before", as the hyphen of a pre-release does.
    PACKAGE_VERSION: version.replaceAll("-", "~"),
    PACKAGE_SUMMARY: description,
  };
  const config = resolve("packaging/cpack.cmake");
  await run("cpack", ["--config", config, "-G", kind.toUpperCase(), "-B", work], { env, ownGroup: true });
  for (const leftover of [tree, join(work, "_CPack_Packages")]) rmSync(leftover, { recursive: true });
}

/**
 * What a path may hold for each packer to build in it, and why. CPack takes a ; anywhere in its paths for the separator
 * of a list. rpmbuild also refuses a space, expands a % as a macro, and the build script that CPack writes for it hands
 * the path to the shell unquoted; letters of any script are fine.
 */
const BUILDS_IN = {
  deb: { safe: /^[^;]*$/, why: "CPack takes a ; in a folder's path for the separator of a list" },
  rpm: {
    safe: /^[\p{L}\p{N}/._+,@=:~-]+$/u,
    why: "rpmbuild cannot build in a folder whose path holds a space, a % or a shell character",
  },
};

/**
 * Where the package of `kind` is built: the out folder where its packer can build in it, or else the temporary folder
 * or the project's build folder; throws, before anything is built, where none of the three will do.
 */
function buildFolder(kind: "deb" | "rpm", out: string): string {
  const candidates = [out, tmpdir(), resolve("build")];
  const { safe, why } = BUILDS_IN[kind];
  const folder = candidates.find((candidate) => safe.test(candidate));
  if (folder === undefined) {
    throw new Error(
      `The ${kind} cannot be built: ${why}, and --out, the temporary folder and the project's build folder all ` +
        `hold one (${candidates.join(", ")}).`,
    );
  }
  return folder;
}

/**
 * Makes the package of `kind` in a hidden folder of its own inside `parent`, and copies it into `work`. However the
 * build ends, that folder goes.
 */
async function packIn(parent: string, kind: "deb" | "rpm", work: string, bundled: Bundled): Promise<void> {
  const own = mkdtempSync(join(parent, `.${name}-${kind}-`));
  try {
    await pack(kind, own, bundled);
    for (const made of readdirSync(own)) copyFileSync(join(own, made), join(work, made));
  } finally {
    rmSync(own, { recursive: true, force: true });
  }
}

/**
 * Signs every package of this version that was made in `work`, and an AppImage that was made in `out` from an earlier
 * AppDir, and writes the manifest; the signatures and the manifest go to `work`.
 */
async function writeManifest(work: string, out: string, key: string, baseUrl: string, notes?: string): Promise<void> {
  const packages: Record<string, { url: string; signature: string }> = {};
  for (const [kind, extension] of Object.entries(EXTENSIONS)) {
    const file = [work, out].map((folder) => join(folder, `${FILE_NAME}.${extension}`)).find(existsSync);
    if (file === undefined) continue;
    const signature = join(work, `${basename(file)}.minisig`);
    const comment = `file:${basename(file)} version:${version}`;
    await run("minisign", ["-S", "-s", key, "-t", comment, "-m", file, "-x", signature]);
    packages[`${kind}-${machine()}`] = {
      url: `${baseUrl.replace(/\/$/, "")}/${encodeURIComponent(basename(file))}`,
      signature: readFileSync(signature, "utf8"),
    };
  }
  const manifest = { version, notes, pub_date: new Date().toISOString(), packages };
  writeFileSync(join(work, "latest.json"), `${JSON.stringify(manifest, null, 2)}\n`);
}

/**
 * Runs `make` in a hidden folder inside `out` and then moves what it made into `out`, each result replacing one of the
 * same name. However the run ends, the folder goes, and with it anything half made: `out` holds finished results only.
 */
async function makeIn(out: string, make: (work: string) => Promise<void>): Promise<void> {
  const created = mkdirSync(out, { recursive: true });
  const work = mkdtempSync(join(out, ".unfinished-"));
  let delivered = false;
  try {
    await make(work);
    await throwIfStopped();
    for (const result of readdirSync(work)) {
      rmSync(join(out, result), { recursive: true, force: true });
      renameSync(join(work, result), join(out, result));
    }
    delivered = true;
  } finally {
    rmSync(work, { recursive: true, force: true });
    // Nor does a run that fails leave behind the folders it made for its results.
    if (!delivered && created !== undefined) rmSync(created, { recursive: true, force: true });
  }
}

async function main(): Promise<void> {
  const { out, cli, node, signing } = readOptions(process.argv.slice(2), process.env.CALLER_FOLDER ?? "");
  const [debFolder, rpmFolder] = [buildFolder("deb", out), buildFolder("rpm", out)];
  // The packages install what they hold with the modes that it has here: whatever the packager's umask, the folders
  // and files made for them are readable by every user and writable by their owner alone.
  process.umask(0o022);
  stopOnSignals();
  await run("bash", ["-c", "source scripts/lib/common.sh && build_preset release quorvel-desktop"]);
  await makeIn(out, async (work) => {
    await packIn(debFolder, "deb", work, { cli, node });
    await packIn(rpmFolder, "rpm", work, { cli, node });
    stageAppDir(join(work, "Quorvel.AppDir"), { cli, node });
    if (signing) {
      const { key, url, notes } = signing;
      await writeManifest(work, out, key, url, notes && readFileSync(notes, "utf8"));
    }
  });
  console.log(`The packages are in ${out}.`);
}

main().catch(async (error) => {
  // A child that the terminal's interrupt ended may fail before the script has heard of the interrupt itself.
  const reason = await throwIfStopped().then(
    () => error,
    (stop) => stop,
  );
  console.error(reason instanceof Error ? reason.message : reason);
  process.exitCode = stopStatus ?? 1;
});

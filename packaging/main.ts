// The work of scripts/package; docs/releasing.md describes the options.
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { machine } from "node:os";
import { basename, join, resolve } from "node:path";
import { parseArgs } from "node:util";
import { description, name, version } from "../package.json";
import { type Bundled, stage, stageAppDir } from "./stage";

const FILE_NAME = `${name}-${version}-${machine()}`;
const EXTENSIONS = { deb: "deb", rpm: "rpm", appimage: "AppImage" };

function pack(kind: "deb" | "rpm", out: string, bundled: Bundled): void {
  const tree = join(out, "staged");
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
  execFileSync("cpack", ["--config", config, "-G", kind.toUpperCase(), "-B", out], { env, stdio: "inherit" });
  for (const leftover of [tree, join(out, "_CPack_Packages")]) rmSync(leftover, { recursive: true });
}

/** Signs every package of this version in `out`, an AppImage too once one has been made there. */
function writeManifest(out: string, key: string, baseUrl: string, notes?: string): void {
  const packages: Record<string, { url: string; signature: string }> = {};
  for (const [kind, extension] of Object.entries(EXTENSIONS)) {
    const file = join(out, `${FILE_NAME}.${extension}`);
    if (!existsSync(file)) continue;
    const comment = `file:${basename(file)} version:${version}`;
    execFileSync("minisign", ["-S", "-s", key, "-t", comment, "-m", file], { stdio: "inherit" });
    packages[`${kind}-${machine()}`] = {
      url: `${baseUrl.replace(/\/$/, "")}/${encodeURIComponent(basename(file))}`,
      signature: readFileSync(`${file}.minisig`, "utf8"),
    };
  }
  const manifest = { version, notes, pub_date: new Date().toISOString(), packages };
  writeFileSync(join(out, "latest.json"), `${JSON.stringify(manifest, null, 2)}\n`);
}

function main(): void {
  const text = { type: "string" } as const;
  const { values } = parseArgs({ options: { out: text, cli: text, node: text, key: text, url: text, notes: text } });
  const path = (given?: string) => given && resolve(process.env.CALLER_FOLDER ?? "", given);
  const [cli, node, key, notes] = [values.cli, values.node, values.key, values.notes].map(path);
  const out = path(values.out) ?? resolve("build/packages");
  if (cli && !existsSync(join(cli, "dist/bin.js"))) throw new Error(`${cli} holds no dist/bin.js.`);
  if (key && !values.url) throw new Error("--key needs --url, the address the packages will be served from.");

  process.umask(0o022);
  pack("deb", out, { cli, node });
  pack("rpm", out, { cli, node });
  stageAppDir(join(out, "Quorvel.AppDir"), { cli, node });
  if (key && values.url) writeManifest(out, key, values.url, notes && readFileSync(notes, "utf8"));
  console.log(`The packages are in ${out}.`);
}

try {
  main();
} catch (error) {
  console.error(error instanceof Error ? error.message : error);
  process.exitCode = 1;
}

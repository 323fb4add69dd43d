// Holds the direction of the page's dependencies: a folder's name says what it may import, and no file imports itself
// through others.
import { readdirSync, readFileSync } from "node:fs";
import { dirname, join, normalize } from "node:path";

const ROOT = "web/src";
const MODEL = ["base", "backend", "agent", "chat", "i18n"];

/** Besides these, a layer may import itself. Each folder of `features` is a layer of its own. */
const MAY_IMPORT: Record<string, string[]> = {
  base: [],
  backend: ["base"],
  agent: ["base", "backend"],
  chat: ["base", "backend", "agent"],
  i18n: ["base", "react"],
  workspace: MODEL,
  ui: [...MODEL, "react"],
  features: [...MODEL, "workspace", "ui", "react"],
  app: [...MODEL, "workspace", "ui", "features", "react"],
};

function layerOf(file: string): { name: string; folder: string } {
  const [name = "", feature = ""] = file.split("/");
  return { name, folder: name === "features" ? `${name}/${feature}` : name };
}

const files = readdirSync(ROOT, { recursive: true, encoding: "utf8" }).filter((file) => /\.tsx?$/.test(file));
/** The files of the page that each file imports, a type alone included. */
const importsOf = new Map<string, string[]>();

function* problemsOf(file: string): Generator<string> {
  const source = readFileSync(join(ROOT, file), "utf8");
  const layer = layerOf(file);
  const allowed = MAY_IMPORT[layer.name] ?? [];
  const isTestCode = /\.test\.ts$|\/testing\//.test(file);
  const imports: string[] = [];
  importsOf.set(file, imports);
  for (const [, imported = ""] of source.matchAll(/^(?:import|export|\})(?:.* from)? "([^"]+)";$/gm)) {
    if (imported.startsWith(".")) {
      // What every test of the project shares, the page's included, lies outside the page.
      if (isTestCode && normalize(join(ROOT, dirname(file), imported)).startsWith("tests/support/")) continue;
      const path = normalize(join(dirname(file), imported));
      const module = [`${path}.ts`, `${path}.tsx`, path].find((candidate) => files.includes(candidate));
      if (module) imports.push(module);
      const target = layerOf(path);
      if (target.folder !== layer.folder && !allowed.includes(target.name)) yield `may not import ${target.folder}`;
      if (imported.includes("/testing/") && !isTestCode) yield "may not import test support";
    } else if (/^react(-dom)?(\/|$)/.test(imported) ? !allowed.includes("react") : !isTestCode) {
      yield `may not import ${imported}`;
    }
  }
  if (layer.name !== "backend" && !isTestCode && /\bwindow\.quorvel\b|\blocalStorage\b/.test(source)) {
    yield "only backend may touch the bridge or web storage";
  }
}

/** Every import that closes a loop, with the loop it closes. */
function* loops(): Generator<string> {
  const done = new Set<string>();
  const path: string[] = [];
  function* walk(file: string): Generator<string> {
    const at = path.indexOf(file);
    if (at >= 0) yield [...path.slice(at), file].map((each) => `${ROOT}/${each}`).join(" -> ");
    if (at >= 0 || done.has(file)) return;
    path.push(file);
    for (const imported of importsOf.get(file) ?? []) yield* walk(imported);
    path.pop();
    done.add(file);
  }
  for (const file of files) yield* walk(file);
}

const problems = [
  ...files.flatMap((file) => [...problemsOf(file)].map((problem) => `${ROOT}/${file}: ${problem}`)),
  ...[...loops()].map((loop) => `imports go round: ${loop}`),
];
for (const problem of problems) console.error(problem);
process.exitCode = problems.length > 0 ? 1 : 0;

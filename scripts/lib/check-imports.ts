// Holds the direction of the page's dependencies: a folder's name says what it may import.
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

function* problemsOf(file: string): Generator<string> {
  const source = readFileSync(join(ROOT, file), "utf8");
  const layer = layerOf(file);
  const allowed = MAY_IMPORT[layer.name] ?? [];
  const isTestCode = /\.test\.ts$|\/testing\//.test(file);
  for (const [, imported = ""] of source.matchAll(/^(?:import|export|\})(?:.* from)? "([^"]+)";$/gm)) {
    if (imported.startsWith(".")) {
      // What every test of the project shares, the page's included, lies outside the page.
      if (isTestCode && normalize(join(ROOT, dirname(file), imported)).startsWith("tests/support/")) continue;
      const target = layerOf(normalize(join(dirname(file), imported)));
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

const problems = readdirSync(ROOT, { recursive: true, encoding: "utf8" })
  .filter((file) => /\.tsx?$/.test(file))
  .flatMap((file) => [...problemsOf(file)].map((problem) => `${ROOT}/${file}: ${problem}`));
for (const problem of problems) console.error(problem);
process.exitCode = problems.length > 0 ? 1 : 0;

// Where the terms of others' code come from: the system's packages, Node's own archives, and the libraries that the
// page is built from.
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync, realpathSync } from "node:fs";
import { dirname, join } from "node:path";
import { dependencies } from "../package.json";

/** The copyright file of the Debian package that installed this file, if one did. */
export function debianCopyrightOf(file: string): string | undefined {
  // The package may list the file by the name it was given (/lib/... on a merged /usr) or by a link's target.
  for (const path of new Set([file, realpathSync(file)])) {
    try {
      const owner = execFileSync("dpkg-query", ["--search", path], { encoding: "utf8", stdio: "pipe" });
      // "nodejs: /usr/bin/node", or with the architecture: "libsodium23:amd64: /usr/lib/...".
      const copyright = `/usr/share/doc/${owner.split(":", 1)[0]}/copyright`;
      if (existsSync(copyright)) return readFileSync(copyright, "utf8");
    } catch {
      // Not a file of a package.
    }
  }
  return undefined;
}

/**
 * The licence of a Node binary: the LICENSE that Node's own archives keep beside their bin folder, or else the
 * copyright file of the Debian package it came from. A binary with neither is not packed without its terms.
 */
export function nodeLicence(node: string): string {
  const beside = join(dirname(dirname(realpathSync(node))), "LICENSE");
  const text = existsSync(beside) ? readFileSync(beside, "utf8") : debianCopyrightOf(node);
  if (text === undefined)
    throw new Error(`No licence text found for ${node}: put Node's LICENSE beside its bin folder.`);
  return text;
}

/** Code of someone else's that the program holds compiled in. */
export interface CompiledIn {
  /** The licence's name in the file: the first component's name. */
  licence: string;
  /** The components that these terms are for, e.g. ["react", "react-dom"]. */
  components: string[];
  text: string;
}

/**
 * The libraries that the page is built from, which the program embeds: the project's own dependencies and theirs in
 * turn, with the terms that each keeps beside its package.json, one entry for the several that share the same terms.
 */
function pageLibraries(): CompiledIn[] {
  const found = new Set<string>();
  const visit = (library: string) => {
    if (found.has(library)) return;
    found.add(library);
    const manifest = JSON.parse(readFileSync(`node_modules/${library}/package.json`, "utf8"));
    for (const next of Object.keys(manifest.dependencies ?? {})) visit(next);
  };
  for (const library of Object.keys(dependencies)) visit(library);
  const byText = new Map<string, string[]>();
  for (const library of found) {
    const licence = `node_modules/${library}/LICENSE`;
    if (!existsSync(licence)) throw new Error(`${library}, which the page is built from, has no ${licence}.`);
    const text = readFileSync(licence, "utf8");
    byText.set(text, [...(byText.get(text) ?? []), library]);
  }
  return Array.from(byText, ([text, components]) => ({ licence: components[0] ?? "", components, text }));
}

/**
 * The JSON library, whose headers alone make it, so that the program holds it compiled in; its terms are those of
 * the Debian package of its header. Boost's headers are compiled in too, but its licence binds copies of the source
 * alone and asks nothing of a program built from them.
 */
function jsonLibrary(): CompiledIn {
  const header = "/usr/include/nlohmann/json.hpp";
  const text = debianCopyrightOf(header);
  if (text === undefined) throw new Error(`No copyright file came with ${header}.`);
  return { licence: "nlohmann-json", components: ["nlohmann-json"], text };
}

/** Others' code in the program itself, which every kind of package carries. */
export const compiledIn = () => [...pageLibraries(), jsonLibrary()];

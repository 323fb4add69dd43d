// The copyright file of a package, in Debian's machine-readable format: the product's own terms, then one paragraph
// for each component of someone else's that the package carries, holding that component's licence text as it came,
// then the full text of every licence that those texts leave to the system's common-licences folder. Debian has that
// folder; the systems the rpm and the AppDir are for do not, and a licence such as Apache-2.0 asks that its text be
// given with the work, so a package never leaves a licence to a file that it does not carry.
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync, realpathSync } from "node:fs";
import { dirname, join } from "node:path";

const COMMON_LICENCES = "/usr/share/common-licenses";

export interface Carried {
  /** Where the component lies in the package, below its root, e.g. usr/bin/quorvel-node. */
  files: string;
  /** The licence's name in the file: the component's own name, since the text may cover several licences. */
  licence: string;
  /** The component's licence and copyright notices. */
  text: string;
}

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

/** The holders that a licence text names first: the field of a machine-readable file, or a notice's first line. */
function holders({ files, text }: Carried): string {
  const found = /^Copyright:?[ \t]+(.+(?:\n[ \t]+\S.*)*)/m.exec(text)?.[1];
  if (found === undefined) throw new Error(`The licence text of ${files} names no copyright holder.`);
  return found;
}

/**
 * The names of the licences that a text leaves to the common-licences folder, as in "the complete text of the
 * Apache version 2.0 license can be found in /usr/share/common-licenses/Apache-2.0."; a sentence's full stop is no
 * part of the name.
 */
function pointedTo(text: string): string[] {
  return Array.from(text.matchAll(/\/usr\/share\/common-licenses\/([\w+-]+(?:\.[\w+-]+)*)/g), ([, name = ""]) => name);
}

/** The system's full text of a licence that the terms of `files` point to, read now rather than kept here. */
function commonLicence(name: string, files: string): string {
  const path = join(COMMON_LICENCES, name);
  if (!existsSync(path)) {
    throw new Error(
      `The terms of ${files} leave the full text of ${name} to ${path}, which this system does not have: the package must carry that text, so put it there.`,
    );
  }
  return readFileSync(path, "utf8");
}

/** A text as the body of a field: every line indented, and an empty one written as a full stop. */
function body(text: string): string {
  return text
    .replace(/^(?:[ \t]*\n)+/, "")
    .trimEnd()
    .split("\n")
    .map((line) => (line.trim() === "" ? " ." : ` ${line.trimEnd()}`))
    .join("\n");
}

export function copyrightFile(carried: Carried[]): string {
  const own = readFileSync("packaging/copyright", "utf8").trimEnd();
  const paragraphs = carried.map(
    (component) =>
      `Files: ${component.files}\nCopyright: ${holders(component)}\nLicense: ${component.licence}\n${body(component.text)}`,
  );
  // One stand-alone paragraph for each such licence, however many of the texts above point to it.
  const common = new Map<string, string>();
  for (const { files, text } of carried) {
    for (const name of pointedTo(text)) if (!common.has(name)) common.set(name, commonLicence(name, files));
  }
  const texts = [...common].map(([name, text]) => {
    const comment = `The complete text that the terms above point to as ${join(COMMON_LICENCES, name)}.`;
    return `License: ${name}\n${body(text)}\nComment: ${comment}`;
  });
  return `${[own, ...paragraphs, ...texts].join("\n\n")}\n`;
}

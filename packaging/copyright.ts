// The copyright file of a package, in Debian's machine-readable format: the product's own terms; the program's, which
// holds others' code compiled in; one paragraph for each component of someone else's that the package carries beside
// it, holding that component's licence text as it came; then the texts of what the program holds, and the full text
// of every licence that any of those texts leave to the system's common-licences folder. Debian has that folder; the
// systems the rpm and the AppDir are for do not, and a licence such as Apache-2.0 asks that its text be given with the
// work, so a package never leaves a licence to a file that it does not carry.
import { existsSync, readFileSync } from "node:fs";
import { join } from "node:path";
import type { CompiledIn } from "./licences";

const COMMON_LICENCES = "/usr/share/common-licenses";
const PROGRAM = "quorvel-desktop";

export interface Carried {
  /** Where the component lies in the package, below its root, e.g. usr/bin/quorvel-node. */
  files: string;
  /** The licence's name in the file: the component's own name, since the text may cover several licences. */
  licence: string;
  /** The component's licence and copyright notices. */
  text: string;
}

/** The holders that a licence text names first: the field of a machine-readable file, or a notice's first line. */
function holders(text: string, of: string): string {
  const found = /^Copyright:?[ \t]+(.+(?:\n[ \t]+\S.*)*)/m.exec(text)?.[1];
  if (found === undefined) throw new Error(`The licence text of ${of} names no copyright holder.`);
  return found;
}

/** "a", "a and b", "a, b and c". */
const listed = (names: string[]) => names.join(", ").replace(/, ([^,]*)$/, " and $1");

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

/**
 * The program is the product's and, where it holds others' code compiled in, theirs too: its paragraph names every
 * holder and joins the licences, whose texts stand in paragraphs of their own.
 */
function programParagraph(own: string, compiledIn: CompiledIn[]): string[] {
  if (compiledIn.length === 0) return [];
  const copyright = [holders(own, "the product"), ...compiledIn.map(({ text, licence }) => holders(text, licence))];
  const licence = ["proprietary", ...compiledIn.map(({ licence }) => licence)].join(" and ");
  const comment = `The program holds ${listed(compiledIn.flatMap(({ components }) => components))} compiled in.`;
  return [`Files: usr/bin/${PROGRAM}\nCopyright: ${copyright.join("\n ")}\nLicense: ${licence}\nComment: ${comment}`];
}

/** One stand-alone paragraph for each licence that the texts leave to the common-licences folder, however many do. */
function commonLicenceParagraphs(texts: { of: string; text: string }[]): string[] {
  const common = new Map<string, string>();
  for (const { of, text } of texts) {
    for (const name of pointedTo(text)) if (!common.has(name)) common.set(name, commonLicence(name, of));
  }
  return [...common].map(([name, text]) => {
    const comment = `The complete text that the terms above point to as ${join(COMMON_LICENCES, name)}.`;
    return `License: ${name}\n${body(text)}\nComment: ${comment}`;
  });
}

export function copyrightFile(compiledIn: CompiledIn[], carried: Carried[]): string {
  const own = readFileSync("packaging/copyright", "utf8").trimEnd();
  const paragraphs = carried.map(
    ({ files, licence, text }) =>
      `Files: ${files}\nCopyright: ${holders(text, files)}\nLicense: ${licence}\n${body(text)}`,
  );
  const programTexts = compiledIn.map(
    ({ licence, components, text }) =>
      `License: ${licence}\n${body(text)}\nComment: The terms of ${listed(components)}.`,
  );
  const common = commonLicenceParagraphs([
    ...compiledIn.map(({ text }) => ({ of: `usr/bin/${PROGRAM}`, text })),
    ...carried.map(({ files, text }) => ({ of: files, text })),
  ]);
  const all = [own, ...programParagraph(own, compiledIn), ...paragraphs, ...programTexts, ...common];
  return `${all.join("\n\n")}\n`;
}

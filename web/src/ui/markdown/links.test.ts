import { expect, it } from "vitest";
import { detectLinkTarget } from "./linkTarget";
import { findPathsInText } from "./pathsInText";

it.each([
  ["src/notes.txt", "path file"],
  ["index.HTML", "page file"],
  ["setup.exe", "path executable"],
  ["/a/report.pdf?x", "path download"],
  ["/etc/hosts", "path file"],
  ["/a/b/c-d", "path file"],
  ["C:\\Users", "path file"],
  ["~/bin", "path file"],
  ["../x", "path file"],
  ["FILE://localhost/a%20b.sh", "path executable"],
  ["file:///home/me/a%20b.txt", "path file"],
  ["https://example.com", "url"],
  ["https://example.com/setup.exe?x", "url executable"],
  ["https://example.com/o/Releases/download/v1", "url download"],
  ["http://localhost:3000", "url local"],
  ["http://localhost/a.zip", "url download"],
  ["http://localhost@example.com", "url"],
  ["http://me@localhost", "url"],
])("takes %s for %s", (text, expected) => {
  const target = detectLinkTarget(text);
  expect(
    [target?.type, target?.risk, target?.type === "url" && target.local && "local"].filter(Boolean).join(" "),
  ).toBe(expected);
});

it.each([
  ...["docs/readme", "notes.md", "/usr", "/a/b", "./..", "src/a.b/", "-x/a.sh", "//host/a.sh", "a b/c.sh", ".sh"],
  ...["javascript:alert(1)", "javascript:https://example.com", "ftp://host/a.zip", "file://host/a"],
  ...["file:///%zz", "file:///a%0ab", "a/\u0007.sh"],
  `/tmp/${"a".repeat(2044)}`,
])("finds no target in candidate %#", (text) => expect(detectLinkTarget(text)).toBeUndefined());

it.each([
  "See «/etc/hosts». Or («src/a.ts»), «setup.exe» and «example.com»!",
  "Not notes.txt, and/or, /usr, 1/2.5, a.shx or ftp://host/pub/a.zip",
  "--out=«./dist» -«a/b.c» x«/tmp/y» '«~/a»'",
  "«größe/übung.txt» 打开«src/a.txt»文件",
  "",
])("marks the paths in: %s", (marked) => {
  const pieces = findPathsInText(marked.replace(/[«»]/g, ""));
  expect(pieces.map((piece) => (typeof piece === "string" ? piece : `«${piece.raw}»`)).join("")).toBe(marked);
});

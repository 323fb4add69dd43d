import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { expect, it, onTestFinished } from "vitest";
import { git } from "../../../../tests/support/git";
import { changeCounts } from "../../chat/changes";
import { type DiffRow, parseUnifiedDiff, splitDiffRows } from "./diffRows";

const show = (row?: DiffRow) => (row ? `${row.type} ${row.oldLine ?? ""},${row.newLine ?? ""} ${row.text}` : "");

it.each([
  ["", "a\nb\n", true, ["add ,1 a", "add ,2 b"]],
  ["", "a", false, ["ctx 1,1 a"]],
  ["", "", true, []],
  ["\n-a\n+b\n", "unused", false, ["del 1, a", "add ,1 b"]],
  ["--- a\n+++ b\n@@ -10 +12,2 @@ f\n x\n\n", "", false, ["hunk , @@ -10 +12,2 @@ f", "ctx 10,12 x", "ctx 11,13 "]],
])("reads the diff %j with the fallback %j", (diff, fallback, isWrite, expected) =>
  expect(parseUnifiedDiff(diff, fallback, isWrite).map(show)).toEqual(expected),
);

it("sets removals beside the additions that follow them", () => {
  const rows = parseUnifiedDiff("+a\n-b\n-c\n+d\n e\n-f\n\\ No newline\n+g", "", false);
  expect(splitDiffRows(rows).map(({ left, right }) => `${left?.text ?? ""}|${right?.text ?? ""}`)).toEqual([
    "|a",
    "b|d",
    "c|",
    "e|e",
    "f|g",
    "\\ No newline|",
  ]);
});

const FILLER = Array.from({ length: 20 }, (_, line) => `line ${line}\n`).join("");

it.each([
  ["comments that read like file headers", `-- gone\n${FILLER}--- a/x\n`, `++ new\n${FILLER}+++ b/x\n@@ -1 +1 @@\n`],
  ["a header-like pair at a hunk's end", `${FILLER}-- a\n${FILLER}`, `${FILLER}++ b\n${FILLER}diff x\nindex y\n`],
  ["a missing final line feed", "a\nb", "a\nb\nc"],
  ["blank lines and carriage returns", "\n\na\r\n\n", "\n\nb\r\n\n\n"],
  ["an emptied file", FILLER, ""],
])("agrees with git on %s", (_name, before, after) => {
  const cwd = mkdtempSync(join(tmpdir(), "diff-"));
  onTestFinished(() => rmSync(cwd, { recursive: true }));
  git(cwd, ["init"]);
  writeFileSync(join(cwd, "file"), before);
  git(cwd, ["add", "file"]);
  writeFileSync(join(cwd, "file"), after);

  const [added, removed] = git(cwd, ["diff", "--numstat"]).split("\t").map(Number);
  const diff = git(cwd, ["diff"]);
  const rows = parseUnifiedDiff(diff, "", false);
  const count = (type: string) => rows.filter((row) => row.type === type).length;
  expect({ added: count("add"), removed: count("del") }).toEqual({ added, removed });
  expect(changeCounts("edit", {}, diff)).toEqual({ added, removed });
  const [oldLines, newLines] = [before, after].map((text) => text.replace(/\n$/, "").split("\n"));
  for (const { oldLine, newLine, text } of rows) {
    if (oldLine) expect(oldLines?.[oldLine - 1]).toBe(text);
    if (newLine) expect(newLines?.[newLine - 1]).toBe(text);
  }
});

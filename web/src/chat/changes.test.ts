import { expect, it } from "vitest";
import { changeCounts, collectChanges, turnChanges } from "./changes";
import { classifyDiff } from "./diffLines";
import { assistant, tool, user } from "./testing/builders";

it.each([
  [
    "changes that look like headers",
    "--- a/q.sql\n+++ b/q.sql\n@@ -1,2 +1,2 @@\n--- old\n+++ new\n same\n",
    "header header hunk del add ctx",
  ],
  [
    "such a pair at the end of a hunk",
    "@@ -1 +1 @@\n--- old\n+++ new\n@@ -9 +9 @@\n-a\n+++i",
    "hunk del add hunk del add",
  ],
  ["a second file", "@@ -1 +1 @@\n-a\n+b\n--- a/c\n+++ b/c\n@@ -0,0 +1 @@\n+c", "hunk del add header header hunk add"],
  [
    "git's own headers",
    "diff --git a/a b/a\nnew file mode 100644\nindex 0..1\n--- /dev/null\n+++ b/a\n@@ -0,0 +1 @@\n+a",
    "header header header header header hunk add",
  ],
  ["a missing final line feed", "@@ -1 +1 @@\n-a\n\\ No newline at end of file\n+a", "hunk del note add"],
  ["a hunk without numbers", "@@\n--- comment\n\n+b", "hunk del ctx add"],
  ["no hunk at all", "-1 old\n+1 new\n 2 same", "del add ctx"],
])("classifies a diff with %s", (_, diff, kinds) => {
  expect(
    classifyDiff(diff)
      .map((line) => line.kind)
      .join(" "),
  ).toBe(kinds);
});

it.each([
  ["edit", {}, "--- a\n+++ b\n@@ -1,2 +1 @@\n--- comment\n-x\n+++i", { added: 1, removed: 2 }],
  ["edit", { oldText: "a\nb\n", newText: "a\n\nb" }, "--- a\n+++ b", { added: 3, removed: 2 }],
  ["edit", { edits: [{ oldText: "a" }, { newText: "b\nc" }, 5] }, undefined, { added: 2, removed: 1 }],
  ["write", { content: "\n" }, undefined, { added: 1, removed: 0 }],
  ["read", { content: "a" }, undefined, undefined],
])("counts the lines of %s %j", (name, args, diff, expected) => {
  expect(changeCounts(name, args, diff)).toEqual(expected);
});

const write = (id: string, path: string) => tool(id, "write", { args: { path, content: "1\n2" } });
const items = [
  user("u1"),
  assistant("a1", [write("t1", "a"), write("t2", "b"), write("t3", "")]),
  user("u2"),
  assistant("a2", [write("t4", "a"), { ...write("t5", "c"), status: "running" }]),
];

it("sums finished changes by file, for the conversation or for one turn", () => {
  const change = (path: string, added: number, toolId: string) => ({ path, added, removed: 0, toolId });
  expect(collectChanges(items)).toEqual({ files: [change("a", 4, "t4"), change("b", 2, "t2")], added: 6, removed: 0 });
  expect(turnChanges(items, 3).files).toEqual([change("a", 2, "t4")]);
  expect(turnChanges(items, 2).files).toEqual([]);
});

it("answers the very same summary until a file changes", () => {
  const summary = collectChanges(items);
  expect(collectChanges([...items, assistant("a3", ["streaming on"])])).toBe(summary);
  expect(collectChanges([...items, assistant("a3", [write("t6", "d")])]).added).toBe(8);
});

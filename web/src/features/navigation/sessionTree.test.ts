import { expect, it } from "vitest";
import { buildSessionTree, flattenSessionTree, sessionAncestors } from "./sessionTree";
import { pathOf, sessionsOf } from "./testing/sessions";

it.each([
  ["roots by the newest session in their tree", "c<b other b<a a", "a .b ..c other"],
  ["branches by their own time", "d<c b<a c<a a", "a .b .c ..d"],
  ["a missing parent and a session that is its own", "a<gone b<b", "a b"],
  ["a cycle, whose members keep their other branches", "a<b b<a c<b", "a b .c"],
])("orders %s", (_name, words, outline) => {
  const rows = flattenSessionTree(buildSessionTree(sessionsOf(words)), new Set());
  expect(rows.map(({ depth, session }) => ".".repeat(depth) + session.title).join(" ")).toBe(outline);
});

it("hides all that is under a folded row and counts it; a leaf cannot be folded", () => {
  const rows = flattenSessionTree(buildSessionTree(sessionsOf("a b<a c<b d")), new Set([pathOf("a"), pathOf("d")]));
  expect(rows).toMatchObject([
    { collapsed: true, descendants: 2 },
    { collapsed: false, hasChildren: false },
  ]);
});

it("lists ancestors nearest first, and each once in a cycle", () => {
  expect(sessionAncestors(sessionsOf("a<c b<a c<b"), pathOf("c"))).toEqual([pathOf("b"), pathOf("a")]);
});

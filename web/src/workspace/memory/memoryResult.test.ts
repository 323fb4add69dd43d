import { expect, it } from "vitest";
import { memoryMatches, sortMemoryEntries } from "./memoryEntries";
import { parseMemoryResult } from "./memoryResult";

function stateOf(state: object) {
  const result = parseMemoryResult({ ok: true, state });
  if (!result.ok) throw new Error(result.error);
  return result.state;
}

it.each([
  [null, "unavailable"],
  [{ ok: false }, "unavailable"],
  [{ ok: "true", error: "full" }, "full"],
  [{ ok: true, state: { global: [] } }, "unavailable"],
])("reads %j as a failure", (answer, error) => expect(parseMemoryResult(answer)).toEqual({ ok: false, error }));

it("keeps what is sound in a damaged state", () => {
  const state = stateOf({
    settings: { learn: false, global: 0 },
    global: { entries: [{ id: "a", text: "kept", kind: "summary", source: "assistant" }, { id: "b" }, 7], turns: "3" },
    workspace: { name: "no root" },
    workspaces: [{ id: "w", root: "/p" }, { root: "/no-id" }],
  });
  expect(state).toEqual({
    settings: { enabled: true, global: true, workspace: true, learn: false },
    global: {
      entries: [{ id: "a", text: "kept", kind: "note", source: "agent", createdAt: 0, updatedAt: 0 }],
      sessions: 0,
      turns: 0,
      firstSeenAt: 0,
    },
    workspace: null,
    workspaces: [{ id: "w", root: "/p", name: "/p", lastUsedAt: 0, sessions: 0, turns: 0, entries: [] }],
  });
});

it("orders notes and finds them by text or kind", () => {
  const { entries } = stateOf({
    global: {
      entries: [
        { id: "old", text: "Tabs", kind: "lesson", updatedAt: 1 },
        { id: "new", text: "A Lesson plan", updatedAt: 9 },
        { id: "overview", text: "A shop", kind: "overview", updatedAt: 2 },
        { id: "newer overview", text: "Its backend", kind: "overview", updatedAt: 5 },
      ],
    },
  }).global;
  expect(sortMemoryEntries(entries).map(({ id }) => id)).toEqual(["overview", "newer overview", "new", "old"]);
  expect(entries.filter((entry) => memoryMatches(entry, "LESSON ")).map(({ id }) => id)).toEqual(["old", "new"]);
});

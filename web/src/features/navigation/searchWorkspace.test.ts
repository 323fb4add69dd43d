import { expect, it } from "vitest";
import { defaultAutomations, defaultSites } from "../../backend/catalog";
import { parseMemoryResult } from "../../workspace/memory/memoryResult";
import { searchWorkspace } from "./searchWorkspace";
import { sessionsOf } from "./testing/sessions";

const notes = (...texts: string[]) => texts.map((text, index) => ({ id: text, text, updatedAt: index }));
const result = parseMemoryResult({
  ok: true,
  state: { global: { entries: notes("g1", "g2", "g3") }, workspace: { root: "/app", entries: notes("w1", "w2") } },
});
const sources = {
  recent: ["/Work/app"],
  sessions: sessionsOf("a b c d e f Homework"),
  memory: result.ok ? result.state : null,
  automations: defaultAutomations,
  sites: defaultSites,
};

it("limits after matching, in any letter case", () => {
  expect(searchWorkspace(sources, "").sessions).toHaveLength(6);
  expect(searchWorkspace(sources, " WORK ")).toMatchObject({
    sessions: [{ title: "Homework" }],
    folders: ["/Work/app"],
    sites: [],
  });
});

it("finds notes only once something is typed, the workspace's before the global ones", () => {
  expect(searchWorkspace(sources, " ").notes).toEqual([]);
  expect(searchWorkspace(sources, "note").notes.map(({ text }) => text)).toEqual(["w2", "w1", "g3", "g2"]);
});

it.each([
  ["izin", "İzinler"],
  ["ışık", "Işık"],
  ["index", "INDEX"],
])("finds %s in %s", (query, title) => {
  expect(searchWorkspace({ ...sources, sessions: sessionsOf(title) }, query).sessions).toHaveLength(1);
});

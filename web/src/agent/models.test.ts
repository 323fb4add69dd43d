import { expect, it } from "vitest";
import { filterModels, groupModels } from "./models";
import { readModels } from "./responses";

const zen = { provider: "opencode", id: "z1", name: "Zen One" };
const own = { provider: "constructor", id: "c1" };
const plain = { provider: "opencode", id: "p1" };
const models = readModels({ data: { models: [zen, { id: "no provider" }, own, null, plain] } });

it("groups the sound models by provider, in order of appearance", () => {
  expect(groupModels(models)).toEqual([
    { provider: "opencode", label: "OpenCode Zen", models: [zen, plain] },
    { provider: "constructor", label: "constructor", models: [own] },
  ]);
});

it.each([
  ["  OPEN   zen ", [zen]],
  ["undefined", []],
  [" ", [zen, own, plain]],
])("filters by every word of %j", (query, expected) => expect(filterModels(models, query)).toEqual(expected));

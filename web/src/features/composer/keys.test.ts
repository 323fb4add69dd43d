import { expect, it } from "vitest";
import { keyAction } from "./keys";

it.each([
  ["enter", false, { key: "Enter" }, "send"],
  ["enter", false, { key: "Enter", shiftKey: true }, undefined],
  ["enter", false, { key: "Enter", isComposing: true }, undefined],
  ["enter", false, { key: "Enter", keyCode: 229 }, undefined],
  ["enter", true, { key: "Enter", keyCode: 229 }, undefined],
  ["ctrl-enter", false, { key: "Enter" }, undefined],
  ["ctrl-enter", false, { key: "Enter", ctrlKey: true }, "send"],
  ["ctrl-enter", true, { key: "Enter" }, "pick-entry"],
  ["enter", true, { key: "Tab" }, "pick-entry"],
  ["enter", false, { key: "Tab" }, undefined],
  ["enter", true, { key: "Unidentified", code: "Tab", shiftKey: true }, "toggle-plan"],
] as const)("sending by %s, slash entries %s: %o does %s", (sendKey, slashEntries, key, action) => {
  expect(keyAction(new KeyboardEvent("keydown", key), sendKey, slashEntries)).toBe(action);
});

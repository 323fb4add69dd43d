import { expect, it } from "vitest";
import { formatContextSize, splitContext } from "./contextFigures";

it.each([
  [0, "128K"],
  [200_499, "200K"],
  [2_000_000, "2M"],
  [1_048_576, "1.0M"],
])("shows %d tokens as %s", (tokens, text) => expect(formatContextSize(tokens)).toBe(text));

it.each([
  [0, 1, [0, 0, 0, 0, 0]],
  [2, 1, [2, 0, 0, 0, 0]],
  [10, 0, [2, 3, 0, 0, 5]],
  [50, 1, [2, 6, 1, 4, 37]],
  [100, 1, [2, 12, 1, 7, 78]],
])("splits %d percent with %d skills", (percent, skillCount, [systemPrompt, systemTools, skills, other, messages]) => {
  expect(splitContext(percent, skillCount)).toEqual({ systemPrompt, systemTools, skills, other, messages });
});

import { describe, expect, it } from "vitest";
import { characterCount, cutText, ellipsize, isLongerThan, limitEdit } from "./text";

const face = "😀";
const faces = (count: number) => face.repeat(count);

describe("lengths count characters, not UTF-16 units", () => {
  it.each([
    ["abc", 2, "ab"],
    [faces(70), 64, faces(64)],
    [`a${face}b`, 2, `a${face}`],
    [`a${face}b`, 1, "a"],
    ["\ud83dx", 1, "\ud83d"],
    ["\ude00\ud83d", 1, "\ude00"],
    [faces(3), 5, faces(3)],
  ])("cuts %j to %i characters", (text, length, expected) => {
    expect(cutText(text, length)).toBe(expected);
  });

  it.each([
    [faces(81), 80, `${faces(79)}…`],
    [faces(80), 80, faces(80)],
    ["x".repeat(300), 160, `${"x".repeat(157)}...`, "..."],
    [`${"x".repeat(78)}${faces(3)}`, 80, `${"x".repeat(78)}${face}…`],
  ])("shortens %j to %i characters", (text, limit, expected, mark?: string) => {
    expect(ellipsize(text, limit, mark)).toBe(expected);
  });

  it("counts a lone surrogate as one character and a pair as one", () => {
    expect([characterCount(faces(50)), characterCount("\ud83d\ud83d"), characterCount("")]).toEqual([50, 2, 0]);
    expect([isLongerThan(faces(40), 40), isLongerThan(`${faces(40)}a`, 40)]).toEqual([false, true]);
  });
});

describe("a field of limited length", () => {
  it.each([
    ["150 emoji pasted into an empty field of 200 all stay", "", faces(150), 300, 200, faces(150), 300],
    ["a paste is cut to what fits", faces(198), faces(203), 406, 200, faces(200), 400],
    ["a paste in the middle keeps what follows", `a${face}`, `${faces(3)}a${face}`, 6, 4, `${faces(2)}a${face}`, 4],
    ["typing at the limit does nothing, and the caret stays", "aaa", "aaaa", 2, 3, "aaa", 1],
    ["a pair is never split", "a", `a${faces(2)}`, 5, 2, `a${face}`, 3],
    ["a pair that shares its first half with the old one", `a${face}`, "a😁", 3, 1, "a", 1],
    ["what replaces a selection counts without it", "abcd", "aXYZd", 4, 4, "aXYd", 3],
    ["deleting from a text that is already too long is allowed", "abcdef", "abcde", 5, 3, "abcde", 5],
    ["nothing is added to a text that is already too long", "abcdef", "abcXdef", 4, 3, "abcdef", 3],
  ])("%s", (_case, before, after, caretAfterEdit, limit, text, caret) => {
    expect(limitEdit(before, after, limit, caretAfterEdit)).toEqual({ text, caret });
  });
});

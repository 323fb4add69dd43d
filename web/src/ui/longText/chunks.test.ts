import { describe, expect, it } from "vitest";
import { CHUNK, GROUP, growingGroups, growingPieces, hasLineLongerThan } from "./chunks";

const prose = "The parser reads each line once.\n".repeat(2000);
const word = "QUJD".repeat(20_000);
const emoji = `${"a".repeat(CHUNK - 1)}${"😀".repeat(3 * CHUNK)}`;
const mixed = `${"x".repeat(3 * CHUNK)} and then ${"words ".repeat(3000)}`;

describe("the pieces of a long text", () => {
  it.each([
    ["prose", prose],
    ["one word", word],
    ["a word of emoji", emoji],
    ["a word and prose", mixed],
  ])("of %s give back the text and keep each piece small", (_, text) => {
    const { pieces, lines } = growingPieces()(text);
    expect(pieces.join("")).toBe(text);
    expect(lines).toHaveLength(pieces.length);
    for (const piece of pieces) {
      expect(piece.length).toBeLessThanOrEqual(CHUNK);
      // None begins with the second half of a pair.
      expect(piece.charCodeAt(0) >= 0xdc00 && piece.charCodeAt(0) <= 0xdfff).toBe(false);
    }
  });

  it("cuts a growing text as it would the whole, and keeps the pieces already cut", () => {
    const text = mixed + word;
    const cut = growingPieces();
    let previous: readonly string[] = [];
    for (let length = 0; length <= text.length; length += 997) {
      const { pieces } = cut(text.slice(0, length));
      expect(pieces).toEqual(growingPieces()(text.slice(0, length)).pieces);
      // Only the pieces within reach of the previous end were cut again.
      let start = 0;
      const settled = previous.filter((piece) => {
        const before = start;
        start += piece.length;
        return before + CHUNK < length - 997;
      });
      expect(settled.length).toBeGreaterThanOrEqual(previous.length - 2);
      expect(settled.every((piece, index) => piece === pieces[index])).toBe(true);
      previous = pieces;
    }
    expect(cut("another text").pieces).toEqual(["another text"]);
  });

  it.each([
    ["short\nlines", false],
    [`a\n${"b".repeat(11)}\nc`, true],
    ["c".repeat(10), false],
  ])("knows whether %# has a line longer than ten", (text, expected) => {
    expect(hasLineLongerThan(text, 10)).toBe(expected);
  });
});

describe("the groups of pieces", () => {
  const pieces = (count: number, from = 0) => Array.from({ length: count }, (_, index) => `piece ${from + index} `);

  it("hold the pieces in order, with where each group begins", () => {
    const all = pieces(2 * GROUP + 3);
    const groups = growingGroups()(
      all,
      all.map(() => 1),
    );
    expect(groups.map((group) => group.pieces.length)).toEqual([GROUP, GROUP, 3]);
    expect(groups.flatMap((group) => group.pieces)).toEqual(all);
    expect(groups[1]?.offset).toBe(all.slice(0, GROUP).join("").length);
  });

  it("answer the same record for a group whose pieces are unchanged, and a new one for the group that changed", () => {
    const group = growingGroups();
    const before = pieces(GROUP + 5);
    const first = group(
      before,
      before.map(() => 1),
    );
    const after = [...before.slice(0, -1), "piece longer now ", ...pieces(2, GROUP + 5)];
    const second = group(
      after,
      after.map(() => 1),
    );
    expect(second[0]).toBe(first[0]);
    expect(second[1]).not.toBe(first[1]);
    expect(second[1]?.pieces).toEqual(after.slice(GROUP));
    // Another text altogether shares nothing.
    expect(group(["other"], [1])).toEqual([{ pieces: ["other"], lines: [1], offset: 0 }]);
  });
});

import { describe, expect, it } from "vitest";
import {
  CHUNK,
  GROUP,
  growingGroups,
  growingPieces,
  hasLineLongerThan,
  splitFinalLineFeeds,
  WHOLE_LINE,
} from "./chunks";

const segmenter = new Intl.Segmenter("en", { granularity: "grapheme" });

/** Whether a cluster begins at `at`, judged from some way before it: enough for texts without runs of flags. */
function clusterBeginsAt(text: string, at: number): boolean {
  const from = Math.max(0, at - 256);
  return segmenter.segment(text.slice(from, at + 2)).containing(at - from)?.index === at - from;
}

/** Where each piece begins in the text. */
function cutsOf(pieces: readonly string[]): number[] {
  const starts: number[] = [];
  let start = 0;
  for (const piece of pieces) {
    starts.push(start);
    start += piece.length;
  }
  return starts;
}

const word = "QUJD".repeat(20_000);
const lines = (count: number, length: number) => Array.from({ length: count }, (_, at) => `${at}`.padEnd(length, "x"));
const mixed = [
  "Short line.",
  "",
  "x".repeat(6000),
  "\n\n",
  ...lines(40, 300),
  "y".repeat(WHOLE_LINE),
  "z".repeat(WHOLE_LINE + 10),
  "The end.\n\n",
].join("\n");

describe("the pieces of a long text", () => {
  it.each([
    ["short lines", "The parser reads each line once.\n".repeat(2000)],
    ["one word", word],
    ["lines of 48 KiB", lines(6, 48 * 1024).join("\n")],
    ["a word of emoji", `${"a".repeat(CHUNK - 1)}${"😀".repeat(WHOLE_LINE)}`],
    ["prose in one line", "Some words of prose. ".repeat(10_000)],
    ["lines of every length", mixed],
  ])("of %s give back the text, cut after line feeds but in a line too long to keep", (_, text) => {
    const { pieces, lines: estimates } = growingPieces()(text);
    expect(pieces.join("")).toBe(text);
    expect(estimates).toHaveLength(pieces.length);
    for (const [index, start] of cutsOf(pieces).entries()) {
      const piece = pieces[index] ?? "";
      expect(clusterBeginsAt(text, start)).toBe(true);
      // A cut that is not after a line feed lies in a line longer than is kept whole.
      if (start > 0 && text[start - 1] !== "\n") {
        const lineStart = text.lastIndexOf("\n", start) + 1;
        const lineEnd = text.indexOf("\n", start);
        expect((lineEnd < 0 ? text.length : lineEnd) - lineStart).toBeGreaterThan(WHOLE_LINE);
      }
      const longestLine = Math.max(...piece.split("\n").map((line) => line.length));
      expect(piece.length <= CHUNK || longestLine === piece.replace(/\n+$/, "").length).toBe(true);
    }
  });

  it("keeps a text whose lines are short enough in one piece a line, or fewer", () => {
    const line = "w".repeat(6 * 1024);
    expect(growingPieces()(line).pieces).toEqual([line]);
    expect(growingPieces()(`${line}\n${line}\n`).pieces).toEqual([`${line}\n`, `${line}\n`]);
    const text = "y".repeat(WHOLE_LINE);
    expect(growingPieces()(`${text}\nz`).pieces).toEqual([`${text}\n`, "z"]);
  });

  // Each cluster is placed so that the window's end falls on each of its code units in turn.
  it.each([
    ["a family joined by joiners", "👨‍👩‍👧"],
    ["a letter with combining accents", "e\u0301\u0323"],
    ["a Thai syllable with its vowel signs", "\u0e01\u0e33\u0e49"],
    ["a flag", "🇩🇪"],
    ["Hangul jamo", "\u1100\u1161\u11a8"],
    ["a syllable and a trailing jamo", "\uac00\u11a8"],
    ["a letter with a hundred marks", `a${"\u0301".repeat(100)}`],
    ["CR LF", "\r\n"],
  ])("never cuts %s", (_, cluster) => {
    for (let before = 1; before < cluster.length; before++) {
      const text = `${"x".repeat(CHUNK - before)}${cluster}${"x".repeat(WHOLE_LINE)}`;
      const cuts = cutsOf(growingPieces()(text).pieces);
      const inside = cuts.filter((at) => at > CHUNK - before && at < CHUNK - before + cluster.length);
      expect(inside).toEqual([]);
    }
  });

  it("pairs the flags of a long run as the whole text does", () => {
    // Whether two indicators make a flag depends on how many came before them since the run began. Here a flag
    // begins every four code units after the letter, if any: a lone indicator before the run pairs with its first.
    const flags = "🇩🇪🇫🇷🇮🇹🇪🇸".repeat(WHOLE_LINE / 16 + 1);
    for (const before of ["", "x", "🇩", "x🇩"]) {
      const text = `${before}${flags}`;
      const letter = before.startsWith("x") ? 1 : 0;
      const short = text.slice(0, before.length + 400);
      const starts = Array.from(segmenter.segment(short), ({ index }) => index).filter((at) => at >= letter);
      expect(starts.every((at) => (at - letter) % 4 === 0)).toBe(true);
      const cuts = cutsOf(growingPieces()(text).pieces).filter((at) => at > 0);
      expect(cuts.length).toBeGreaterThan(1);
      expect(cuts.filter((at) => (at - letter) % 4 !== 0)).toEqual([]);
    }
  });

  it.each([
    ["a word and prose", `${"x".repeat(3 * CHUNK)} and then ${"words ".repeat(30_000)}`],
    ["lines of every length", mixed],
  ])("cuts %s as it grows as it would cut the whole", (_, text) => {
    const cut = growingPieces();
    for (let length = 0; length <= text.length; length += 3989) {
      expect(cut(text.slice(0, length)).pieces).toEqual(growingPieces()(text.slice(0, length)).pieces);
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

  it.each([
    [["a\n"], ["a"], "\n"],
    [["a", "b\n\n"], ["a", "b"], "\n\n"],
    [["a\n", "\n", "\n\n"], ["a"], "\n\n\n\n"],
    [["\n\n"], [], "\n\n"],
    [["a\nb"], ["a\nb"], ""],
    [[], [], ""],
  ])("puts the line feeds that end %j after its boxes", (pieces, within, feeds) => {
    expect(splitFinalLineFeeds(pieces)).toEqual({ within, feeds });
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

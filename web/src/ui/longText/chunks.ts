// The engine lays out a run of text without white space at a cost that grows faster than its length, and a long text
// of any kind in one box is laid out anew at every change. So a long text is shown in pieces of bounded size, each
// laid out only when it comes near the viewport.
//
// A piece begins a line of its own, so a cut must not show. Right after a line feed it does not: that line has ended
// anyway. So a text is cut only there, and a line is kept whole up to `WHOLE_LINE`, past which the engine's cost in
// one box would be too high; only such a line is cut inside, where it then ends early, and never inside a character
// as a reader sees it (a grapheme cluster).

import { someLine } from "../../base/text";

/** A longer text is shown in pieces of at most this many code units, but for a line kept whole. */
export const CHUNK = 4096;

/** A line up to this long is never cut, so it shows exactly as it would in one box. */
export const WHOLE_LINE = 65_536;

const LINE_FEED = 10;
const isBlank = (code: number) => code === 32 || code === 9;

let segmenter: Intl.Segmenter | undefined;

/** Grapheme clusters are the same in every language; this one names a language because the platform's default may be none. */
function graphemes(): Intl.Segmenter {
  segmenter ??= new Intl.Segmenter("en", { granularity: "grapheme" });
  return segmenter;
}

/**
 * Whether a cluster surely begins between two code units, without asking the segmenter: below U+0300 there is no
 * combining mark, joiner, prepended or spacing mark, regional indicator or Hangul jamo, and only CR LF stays together.
 */
const surelyBetween = (before: number, after: number) =>
  before < 0x300 && after < 0x300 && !(before === 13 && after === LINE_FEED);

/**
 * Where the cluster that holds the code unit at `at` begins, or `from` when it began there or before: a cluster must
 * begin at `from`. The segmenter reads from a place where a cluster surely begins, so that what lies before that place
 * cannot change its answer, and one code point past `at`, which is all that decides whether a cluster begins there.
 */
function clusterStart(text: string, at: number, from: number): number {
  if (at <= from || surelyBetween(text.charCodeAt(at - 1), text.charCodeAt(at))) return Math.max(at, from);
  let known = at - 1;
  while (known > from && !surelyBetween(text.charCodeAt(known - 1), text.charCodeAt(known))) known--;
  const cluster = graphemes()
    .segment(text.slice(known, at + 2))
    .containing(at - known);
  return known + (cluster?.index ?? 0);
}

/** Where the cluster that begins at `from` ends. One cluster may be any length, so the look ahead grows as needed. */
function clusterEnd(text: string, from: number): number {
  for (let span = 64; ; span *= 2) {
    const window = text.slice(from, from + span);
    const first = graphemes().segment(window)[Symbol.iterator]().next().value;
    const end = from + (first?.segment.length ?? window.length);
    // Decided by the code point after it, which must be in the window too, unless the text ends.
    if (end + 2 <= from + window.length || from + window.length === text.length) return end;
  }
}

/** Cuts a line longer than `WHOLE_LINE`: after white space in the window's second half if there is any, so that the cut shows least. */
function cutInLine(text: string, start: number): number {
  const limit = start + CHUNK;
  let cut = limit;
  // The search stays in the window: one that ran on to the text's start would make the whole cut quadratic.
  for (let at = limit - 1; at >= start + CHUNK / 2; at--) {
    if (isBlank(text.charCodeAt(at))) {
      cut = at + 1;
      break;
    }
  }
  const begins = clusterStart(text, cut, start);
  return begins > start ? begins : clusterEnd(text, start);
}

/** Finds line feeds from places that only move forward, so that every code unit of a text is looked at once. */
class LineFeeds {
  private found = -1;

  constructor(private readonly text: string) {}

  /** Where the line that holds `from` ends, after its line feed. */
  lineEnd(from: number): number {
    if (this.found < from) {
      const at = this.text.indexOf("\n", from);
      this.found = at < 0 ? this.text.length : at;
    }
    return Math.min(this.found + 1, this.text.length);
  }
}

/**
 * Where the piece that begins at `start` ends: as many whole lines as fit in `CHUNK`, or one line up to `WHOLE_LINE`.
 * That depends on the next `WHOLE_LINE` code units alone (see `isSettled`), so a growing text keeps its earlier cuts.
 */
function pieceEnd(text: string, start: number, feeds: LineFeeds): number {
  const first = feeds.lineEnd(start);
  const firstLength = first - start - (text.charCodeAt(first - 1) === LINE_FEED ? 1 : 0);
  // Only a line longer than `WHOLE_LINE` is ever cut inside, and the rest of it goes on in pieces of `CHUNK`.
  const insideLine = start > 0 && text.charCodeAt(start - 1) !== LINE_FEED;
  if (firstLength > (insideLine ? CHUNK : WHOLE_LINE)) return cutInLine(text, start);
  let end = first;
  while (end < text.length) {
    const next = feeds.lineEnd(end);
    if (next - start > CHUNK) break;
    end = next;
  }
  return end;
}

/** Whether a piece was cut as it would be in any longer text that begins with `text`. */
const isSettled = (start: number, end: number, text: string) => Math.max(start + WHOLE_LINE + 1, end + 2) < text.length;

export interface Pieces {
  pieces: readonly string[];
  /** Lines that each piece would take at a typical width, to reserve its place before it is laid out. */
  lines: readonly number[];
}

const TYPICAL_LINE = 90;

function linesOf(piece: string): number {
  let lines = 0;
  someLine(piece, 0, (start, end) => {
    lines += Math.max(1, Math.ceil((end - start) / TYPICAL_LINE));
    return false;
  });
  return lines;
}

/**
 * A cutter for a text that grows, as a streamed answer does. When a text continues the previous one, only the pieces
 * near its end are cut again, and every earlier piece is the same string as before, so what shows it need not look.
 */
export function growingPieces(): (text: string) => Pieces {
  let previousText = "";
  let starts: number[] = [];
  let pieces: string[] = [];
  let lines: number[] = [];
  return (text) => {
    const continues = text.startsWith(previousText);
    let kept = 0;
    while (continues && kept < starts.length) {
      const start = starts[kept] ?? 0;
      if (!isSettled(start, start + (pieces[kept]?.length ?? 0), previousText)) break;
      kept++;
    }
    starts = starts.slice(0, kept);
    pieces = pieces.slice(0, kept);
    lines = lines.slice(0, kept);
    const feeds = new LineFeeds(text);
    let start = kept > 0 ? (starts[kept - 1] ?? 0) + (pieces[kept - 1]?.length ?? 0) : 0;
    while (start < text.length) {
      const end = pieceEnd(text, start, feeds);
      const piece = text.slice(start, end);
      starts.push(start);
      pieces.push(piece);
      lines.push(linesOf(piece));
      start = end;
    }
    previousText = text;
    return { pieces, lines };
  };
}

/**
 * Pieces per group. A text of megabytes is thousands of pieces: held in one line box list, a change to the last one
 * would lay out all of them again, and React would compare all of them at every delta. In groups, only the last group
 * and the short list of groups change.
 */
export const GROUP = 64;

export interface Group {
  pieces: readonly string[];
  lines: readonly number[];
  /** Where the group begins in the text, which keys its pieces. */
  offset: number;
}

const samePieces = (group: Group | undefined, pieces: readonly string[]) =>
  group?.pieces.length === pieces.length && pieces.every((piece, index) => piece === group.pieces[index]);

/**
 * Groups the pieces, answering the very group records of the previous call for groups whose pieces are unchanged, so
 * that their memoised components are skipped.
 */
export function growingGroups(): (pieces: readonly string[], lines: readonly number[]) => readonly Group[] {
  let previous: Group[] = [];
  return (pieces, lines) => {
    const groups: Group[] = [];
    let offset = 0;
    for (let first = 0; first < pieces.length; first += GROUP) {
      const members = pieces.slice(first, first + GROUP);
      const kept = previous[groups.length];
      groups.push(
        kept?.offset === offset && samePieces(kept, members)
          ? kept
          : { pieces: members, lines: lines.slice(first, first + GROUP), offset },
      );
      for (const piece of members) offset += piece.length;
    }
    previous = groups;
    return groups;
  };
}

/**
 * The pieces without the line feeds that end their text, and those line feeds. A box's own final line feeds would end
 * no line of what follows it (the engine lets the last line feed of a box go, where in one box it ends the line), so
 * whatever shows pieces in a box puts these after the box. Pieces left empty are dropped.
 */
export function splitFinalLineFeeds(pieces: readonly string[]): { within: string[]; feeds: string } {
  const within = [...pieces];
  let feeds = "";
  for (let last = within.pop(); last !== undefined; last = within.pop()) {
    let end = last.length;
    while (end > 0 && last.charCodeAt(end - 1) === LINE_FEED) end--;
    feeds += last.slice(end);
    if (end > 0) {
      within.push(last.slice(0, end));
      break;
    }
  }
  return { within, feeds };
}

export function hasLineLongerThan(text: string, length: number): boolean {
  return someLine(text, 0, (start, end) => end - start > length);
}

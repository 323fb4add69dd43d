// The engine lays out a run of text without white space at a cost that grows faster than its length, and a long text
// of any kind in one box is laid out anew at every change. So a long text is shown in pieces of bounded size, each
// laid out only when it comes near the viewport.

import { someLine } from "../../base/text";

/** A longer text is shown in pieces of at most this many code units. */
export const CHUNK = 4096;

const isWhiteSpace = (code: number) => code === 32 || code === 10 || code === 9 || code === 13;

/**
 * Where the piece that begins at `start` ends. While the text reaches past the next `CHUNK` code units, that depends on
 * them alone, so a growing text keeps its earlier cuts.
 */
function pieceEnd(text: string, start: number): number {
  const limit = start + CHUNK;
  if (text.length <= limit) return text.length;
  // After a line feed in the window's second half, else after white space there, so that the cut shows least.
  // The search stays in the window: one that ran on to the text's start would make the whole cut quadratic.
  let blank = -1;
  for (let at = limit - 1; at >= start + CHUNK / 2; at--) {
    const code = text.charCodeAt(at);
    if (code === 10) return at + 1;
    if (blank < 0 && isWhiteSpace(code)) blank = at + 1;
  }
  if (blank >= 0) return blank;
  // An unbroken run, never cut between the two halves of a surrogate pair.
  const low = text.charCodeAt(limit);
  return low >= 0xdc00 && low <= 0xdfff ? limit - 1 : limit;
}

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
    // A piece whose window lay wholly inside the previous text was cut as it would be now.
    let kept = 0;
    while (continues && kept < starts.length && (starts[kept] ?? 0) + CHUNK < previousText.length) kept++;
    starts = starts.slice(0, kept);
    pieces = pieces.slice(0, kept);
    lines = lines.slice(0, kept);
    let start = kept > 0 ? (starts[kept - 1] ?? 0) + (pieces[kept - 1]?.length ?? 0) : 0;
    while (start < text.length) {
      const end = pieceEnd(text, start);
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

export function hasLineLongerThan(text: string, length: number): boolean {
  return someLine(text, 0, (start, end) => end - start > length);
}

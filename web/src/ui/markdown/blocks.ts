import { someLine } from "../../base/text";
import { WHOLE_LINE } from "../longText/chunks";
import { type InlineNode, parseInline } from "./inline";
import { endWithout } from "./scanning";

export type MarkdownBlock =
  | { kind: "code"; lang: string; text: string }
  | { kind: "heading"; level: number; children: InlineNode[] }
  | { kind: "rule" }
  | { kind: "table"; head: InlineNode[][]; rows: InlineNode[][][] }
  /** `start` is the number of an ordered list's first item. */
  | { kind: "list"; ordered: boolean; start: number; items: InlineNode[][] }
  | { kind: "quote" | "paragraph"; children: InlineNode[] };

/** Recognises a block that begins with `line`, which is `lines[first]`; `end` is the line after its last. */
type BlockReader = (line: string, lines: string[], first: number) => { block: MarkdownBlock; end: number } | undefined;

// Each pattern is anchored and has one way to match, so none of them backtracks more than once over a line.
const FENCE = /^(\s*)(`{3,}|~{3,})\s*([\w+#.-]*)/;
const HEADING = /^(#{1,6})\s/;
const RULE = /^\s*(?:-\s*-\s*-[-\s]*|\*\s*\*\s*\*[*\s]*|_\s*_\s*_[_\s]*)$/;
const SEPARATOR_CELL = /^:?-{2,}:?$/;
const BULLET = /^\s*[-*+]\s+/;
const NUMBER = /^\s*(\d+)[.)]\s+/;
const CONTINUATION = /^\s{2,}\S/;
const QUOTE = /^\s*> ?/;
const ENDS_PARAGRAPH = [/^\s*$/, FENCE, HEADING, BULLET, NUMBER, QUOTE];

/** The lines from `first` on for as long as they belong. */
function takeLines(lines: string[], first: number, belongs: (line: string) => boolean): string[] {
  let end = first;
  while (end < lines.length && belongs(lines[end] ?? "")) end++;
  return lines.slice(first, end);
}

const readCode: BlockReader = (line, lines, first) => {
  const [, indent = "", fence, lang = ""] = FENCE.exec(line) ?? [];
  if (!fence) return undefined;
  const body = takeLines(lines, first + 1, (next) => !next.trimStart().startsWith(fence));
  const outdent = (code: string) => code.slice(Math.min(indent.length, code.search(/[^ ]|$/)));
  return { block: { kind: "code", lang, text: body.map(outdent).join("\n") }, end: first + body.length + 2 };
};

const readHeading: BlockReader = (line, _lines, first) => {
  const level = HEADING.exec(line)?.[1]?.length;
  if (!level) return undefined;
  const text = line.slice(level).trimEnd();
  // Only a run set off by white space closes the heading: the "#" of "C#" is text.
  const unclosed = text.slice(0, endWithout("#", text));
  const title = unclosed === unclosed.trimEnd() ? text : unclosed;
  return { block: { kind: "heading", level, children: parseInline(title.trim()) }, end: first + 1 };
};

const readRule: BlockReader = (line, _lines, first) =>
  RULE.test(line) ? { block: { kind: "rule" }, end: first + 1 } : undefined;

function splitCells(line: string): string[] {
  const row = line.trim().replace(/^\|/, "").replace(/\|$/, "");
  return row.split(/(?<!\\)\|/).map((cell) => cell.trim().replaceAll("\\|", "|"));
}

const readTable: BlockReader = (line, lines, first) => {
  if (!line.includes("|") || !splitCells(lines[first + 1] ?? "").every((cell) => SEPARATOR_CELL.test(cell))) {
    return undefined;
  }
  const parseRow = (row: string) => splitCells(row).map(parseInline);
  const rows = takeLines(lines, first + 2, (next) => next.includes("|")).map(parseRow);
  return { block: { kind: "table", head: parseRow(line), rows }, end: first + rows.length + 2 };
};

const readList: BlockReader = (line, lines, first) => {
  const number = NUMBER.exec(line)?.[1];
  const marker = number ? NUMBER : BULLET;
  if (!marker.test(line)) return undefined;
  const body = takeLines(lines, first, (next) => marker.test(next) || CONTINUATION.test(next));
  const items: InlineNode[][] = [];
  for (const text of body) {
    if (marker.test(text)) items.push(parseInline(text.replace(marker, "")));
    else items.at(-1)?.push({ kind: "text", text: ` ${text.trim()}` });
  }
  return {
    block: { kind: "list", ordered: marker === NUMBER, start: Number(number ?? 1), items },
    end: first + body.length,
  };
};

const readQuote: BlockReader = (_line, lines, first) => {
  const body = takeLines(lines, first, (next) => QUOTE.test(next));
  if (body.length === 0) return undefined;
  const text = body.map((quoted) => quoted.replace(QUOTE, "")).join(" ");
  return { block: { kind: "quote", children: parseInline(text) }, end: first + body.length };
};

/**
 * A longer paragraph is shown as it stands. No answer puts markup into one (it is a dump: a bundle, an encoded image),
 * and while it streams in it would be parsed again whole at every delta. Up to this size, a text shows in one box.
 */
export const PLAIN_PARAGRAPH = WHOLE_LINE;

const readParagraph: BlockReader = (line, lines, first) => {
  const body = [line, ...takeLines(lines, first + 1, (next) => !ENDS_PARAGRAPH.some((start) => start.test(next)))];
  const text = body.map((part) => part.trim()).join("\n");
  const children = text.length > PLAIN_PARAGRAPH ? [{ kind: "text" as const, text }] : parseInline(text);
  return { block: { kind: "paragraph", children }, end: first + body.length };
};

const READERS = [readCode, readHeading, readRule, readTable, readList, readQuote, readParagraph];

export function withLineFeeds(markdown: string): string {
  // Called on the whole of a growing answer at every delta: the search is several times cheaper than the replacement.
  return markdown.includes("\r") ? markdown.replace(/\r\n?/g, "\n") : markdown;
}

/** The lines of `text` from `from` on. The engine's own split copies a line of megabytes; slices share the text. */
function linesFrom(text: string, from: number): string[] {
  const lines: string[] = [];
  someLine(text, from, (start, end) => void lines.push(text.slice(start, end)));
  return lines;
}

export interface PlacedBlock {
  block: MarkdownBlock;
  /** Where the block's first line begins, in the text `withLineFeeds`. */
  start: number;
  /** Where its last line ends. */
  end: number;
}

/** The blocks from the offset `from` on, which must be the start of a line of a text whose lines end in "\n". */
function parseFrom(text: string, from: number): PlacedBlock[] {
  const lines = linesFrom(text, from);
  const placed: PlacedBlock[] = [];
  let offset = from;
  for (let at = 0; at < lines.length; ) {
    const line = lines[at] ?? "";
    let found: ReturnType<BlockReader>;
    if (line.trim()) for (const read of READERS) found ??= read(line, lines, at);
    const start = offset;
    for (const end = Math.min(found?.end ?? at + 1, lines.length); at < end; at++)
      offset += (lines[at]?.length ?? 0) + 1;
    if (found) placed.push({ block: found.block, start, end: offset - 1 });
  }
  return placed;
}

/**
 * A parser for a text that grows. When a text continues the previous one, only its end is parsed again, and every
 * block that has not changed is the same object as before.
 */
export function growingMarkdownParser(): (markdown: string) => readonly PlacedBlock[] {
  let previousText = "";
  let previous: readonly PlacedBlock[] = [];
  return (markdown) => {
    const text = withLineFeeds(markdown);
    // The last block may be an unfinished line that turns out to belong to the block before it.
    const reopened = text.startsWith(previousText) ? previous.at(-2) : undefined;
    const fresh = parseFrom(text, reopened?.start ?? 0);
    if (reopened && fresh[0]?.end === reopened.end) fresh[0] = reopened;
    previous = reopened ? previous.slice(0, -2).concat(fresh) : fresh;
    previousText = text;
    return previous;
  };
}

export function parseMarkdownBlocks(markdown: string): MarkdownBlock[] {
  return growingMarkdownParser()(markdown).map(({ block }) => block);
}

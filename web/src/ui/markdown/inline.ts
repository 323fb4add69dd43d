import { forwardFinder, WORD } from "./scanning";

export type InlineNode =
  | { kind: "text" | "code"; text: string }
  | { kind: "strong" | "em"; children: InlineNode[] }
  | { kind: "link"; url: string; children: InlineNode[] };

/** A recognised construct and the stretch of the text that it takes. */
interface Construct {
  node: InlineNode;
  start: number;
  end: number;
}

const ESCAPABLE = new Set("\\`*_{}[]()#+-.!|>~");
const WHITE_SPACE = /\s/;
const WORD_CHARACTER = new RegExp(`[${WORD}]`);
const LINK_TEXT_END = /[\]\n]/g;
const LINK_ADDRESS_END = /[\s)]/g;
const BARE_ADDRESS = /https?:\/\/[^\s<>()]*[^\s<>().,;:!?'"]/y;

function backtickRunEnd(text: string, start: number): number {
  let end = start;
  while (text[end] === "`") end++;
  return end;
}

/** For the end of each run of backticks, the length of the longest run after it. */
function longestLaterRuns(text: string): Map<number, number> {
  const longestAfter = new Map<number, number>();
  let longest = 0;
  for (const run of [...text.matchAll(/`+/g)].reverse()) {
    longestAfter.set(run.index + run[0].length, longest);
    longest = Math.max(longest, run[0].length);
  }
  return longestAfter;
}

/** Backticks that no later run could close are plain text, so the span may open partway through its run. */
function codeSpan(text: string, runStart: number, runEnd: number, longestLater: number): Construct | undefined {
  const length = Math.min(runEnd - runStart, longestLater);
  if (length === 0) return undefined;
  let close = text.indexOf("`", runEnd);
  for (let end = backtickRunEnd(text, close); end - close < length; end = backtickRunEnd(text, close)) {
    close = text.indexOf("`", end);
  }
  const content = text.slice(runEnd, close);
  const padded = content.length > 1 && content.startsWith(" ") && content.endsWith(" ");
  return {
    node: { kind: "code", text: padded ? content.slice(1, -1) : content },
    start: runEnd - length,
    end: close + length,
  };
}

function strong(text: string, start: number, mark: string): Construct | undefined {
  if (text[start + 1] !== mark) return undefined;
  const close = text.indexOf(mark === "*" ? "**" : "__", start + 2);
  if (close <= start + 2 || WHITE_SPACE.test(text.charAt(start + 2))) return undefined;
  return { node: { kind: "strong", children: parseInline(text.slice(start + 2, close)) }, start, end: close + 2 };
}

function emphasis(text: string, start: number, mark: string): Construct | undefined {
  const close = text.indexOf(mark, start + 1);
  if (close <= start + 1 || WHITE_SPACE.test(text.charAt(start + 1) + text.charAt(close - 1))) return undefined;
  if (mark === "_" && WORD_CHARACTER.test(text.charAt(start - 1) + text.charAt(close + 1))) return undefined;
  return { node: { kind: "em", children: parseInline(text.slice(start + 1, close)) }, start, end: close + 1 };
}

function linkReader(text: string): (start: number) => Construct | undefined {
  const labelEnd = forwardFinder(text, LINK_TEXT_END);
  const addressEnd = forwardFinder(text, LINK_ADDRESS_END);
  return (start) => {
    const middle = labelEnd(start);
    if (middle === start + 1 || !text.startsWith("](", middle)) return undefined;
    const close = addressEnd(middle + 2);
    if (close === middle + 2 || text[close] !== ")") return undefined;
    const children = parseInline(text.slice(start + 1, middle));
    return { node: { kind: "link", url: text.slice(middle + 2, close), children }, start, end: close + 1 };
  };
}

function bareAddress(text: string, start: number): Construct | undefined {
  BARE_ADDRESS.lastIndex = start;
  const url = BARE_ADDRESS.exec(text)?.[0];
  if (url === undefined) return undefined;
  return { node: { kind: "link", url, children: [{ kind: "text", text: url }] }, start, end: start + url.length };
}

/**
 * Never fails: a marker without its partner stays text. The recursion is at most five deep, because a construct ends
 * at the first closing marker and so cannot hold another of its kind.
 */
export function parseInline(text: string): InlineNode[] {
  const nodes: InlineNode[] = [];
  let laterRuns: Map<number, number> | undefined;
  let link: ReturnType<typeof linkReader> | undefined;
  // The text collected so far is `unescaped` followed by what lies between `plainStart` and the position.
  let unescaped = "";
  let plainStart = 0;
  const endPlainText = (end: number) => {
    const plain = unescaped + text.slice(plainStart, end);
    if (plain) nodes.push({ kind: "text", text: plain });
    unescaped = "";
  };

  for (let at = 0; at < text.length; ) {
    const character = text.charAt(at);
    let next = at + 1;
    let found: Construct | undefined;
    if (character === "\\" && ESCAPABLE.has(text.charAt(next))) {
      unescaped += text.slice(plainStart, at);
      plainStart = next++;
    } else if (character === "`") {
      laterRuns ??= longestLaterRuns(text);
      next = backtickRunEnd(text, at);
      found = codeSpan(text, at, next, laterRuns.get(next) ?? 0);
    } else if (character === "*" || character === "_") {
      found = strong(text, at, character) ?? emphasis(text, at, character);
    } else if (character === "[") {
      link ??= linkReader(text);
      found = link(at);
    } else if (character === "h" && text[next] === "t") {
      found = bareAddress(text, at);
    }
    if (found) {
      endPlainText(found.start);
      nodes.push(found.node);
      next = plainStart = found.end;
    }
    at = next;
  }
  endPlainText(text.length);
  return nodes;
}

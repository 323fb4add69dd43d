// Lengths of texts that a person reads count characters (code points), as the native side counts them: a JavaScript
// length counts UTF-16 units, and an emoji takes two. A pair of surrogates is never split; a lone one is one character.

const SURROGATE = /[\ud800-\udfff]/;

function isPairAt(text: string, index: number): boolean {
  return (text.charCodeAt(index) & 0xfc00) === 0xd800 && (text.charCodeAt(index + 1) & 0xfc00) === 0xdc00;
}

/** Where the first `count` characters of `text` end, in code units. */
function endOfCharacters(text: string, count: number): number {
  // Most texts hold no surrogate, and the engine finds one far faster than a loop counts.
  if (!SURROGATE.test(text.slice(0, count))) return Math.min(count, text.length);
  let end = 0;
  for (let seen = 0; seen < count && end < text.length; seen++) end += isPairAt(text, end) ? 2 : 1;
  return end;
}

/** How many characters a text holds. */
export function characterCount(text: string): number {
  if (!SURROGATE.test(text)) return text.length;
  let count = 0;
  for (let index = 0; index < text.length; index += isPairAt(text, index) ? 2 : 1) count++;
  return count;
}

/** Whether a text holds more than `limit` characters. */
export function isLongerThan(text: string, limit: number): boolean {
  return text.length > limit && endOfCharacters(text, limit) < text.length;
}

/** The first `length` characters of a text. */
export function cutText(text: string, length: number): string {
  return text.length <= length ? text : text.slice(0, endOfCharacters(text, length));
}

/** A text of at most `limit` characters: a longer one is cut and ends in `mark`. */
export function ellipsize(text: string, limit: number, mark = "…"): string {
  return isLongerThan(text, limit) ? cutText(text, limit - characterCount(mark)) + mark : text;
}

/**
 * What a field that holds at most `limit` characters holds after an edit turned `before` into `after`, with the caret
 * at `caret` in `after`: `after` when it fits, else `after` with only as much of the inserted text as fits, as a
 * field's own limit does (typing at the limit does nothing; a paste is cut). The answer's `caret` is where the kept
 * insertion ends. Deleting is always allowed, even from a text that is already too long.
 */
export function limitEdit(
  before: string,
  after: string,
  limit: number,
  caret = after.length,
): { text: string; caret: number } {
  if (!isLongerThan(after, limit)) return { text: after, caret };
  const shorter = Math.min(before.length, after.length);
  // What follows the caret was there before the edit.
  let tail = 0;
  const longestTail = Math.min(shorter, after.length - caret);
  while (tail < longestTail && before[before.length - 1 - tail] === after[after.length - 1 - tail]) tail++;
  if (tail > 0 && isPairAt(after, after.length - tail - 1)) tail--;
  let start = 0;
  while (start < shorter - tail && before[start] === after[start]) start++;
  if (start > 0 && isPairAt(after, start - 1)) start--;
  const kept = after.slice(0, start) + after.slice(after.length - tail);
  const inserted = cutText(after.slice(start, after.length - tail), Math.max(0, limit - characterCount(kept)));
  return { text: after.slice(0, start) + inserted + after.slice(after.length - tail), caret: start + inserted.length };
}

/** Runs of white space become single blanks; none is left at either end. */
export function collapseWhiteSpace(text: string): string {
  return text.replace(/\s+/g, " ").trim();
}

/**
 * Whether one of the texts holds the trimmed query, in any letter case. The Turkish rules count too, whatever the
 * interface language: only by them is "İ" the capital of "i", and "I" that of "ı".
 */
export function containsQuery(query: string, ...texts: string[]): boolean {
  return ["en", "tr"].some((rules) => {
    const wanted = query.trim().toLocaleLowerCase(rules);
    return texts.some((text) => text.toLocaleLowerCase(rules).includes(wanted));
  });
}

/**
 * Hands `visit` the start and end of each line of `text` from `from` on, the empty one after a final line feed too,
 * until it answers true, and answers whether it did. Nothing is copied: a line of megabytes costs only its search.
 */
export function someLine(
  text: string,
  from: number,
  visit: (start: number, end: number) => boolean | undefined,
): boolean {
  for (let start = from; ; ) {
    const lineFeed = text.indexOf("\n", start);
    const end = lineFeed < 0 ? text.length : lineFeed;
    if (visit(start, end)) return true;
    if (lineFeed < 0) return false;
    start = lineFeed + 1;
  }
}

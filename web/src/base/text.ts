/** The first `length` code units of a text, or one fewer where the cut would split a surrogate pair. */
export function cutText(text: string, length: number): string {
  if (text.length <= length) return text;
  const splitsPair = (text.codePointAt(length - 1) ?? 0) > 0xffff;
  return text.slice(0, splitsPair ? length - 1 : length);
}

/** A text of at most `limit` code units: a longer one is cut and ends in `mark`. */
export function ellipsize(text: string, limit: number, mark = "…"): string {
  return text.length > limit ? cutText(text, limit - mark.length) + mark : text;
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

// Markdown comes from a language model and may be hostile, so nothing here may cost more than linear time.

/**
 * The letters, for a character class. They are those of the alphabets that set words apart by blanks: in other
 * scripts a path stands directly between the words, and must not swallow them.
 */
export const LETTERS = "A-Za-z\\u00c0-\\u00d6\\u00d8-\\u00f6\\u00f8-\\u052f\\u1e00-\\u1fff";
/** Letters, digits and "_", for a character class. */
export const WORD = `${LETTERS}0-9_`;

/**
 * Finds the first character at or after a position that `pattern` matches, else the end of the text. Positions must
 * never decrease; in return all calls together read the text once. The pattern is global and matches one character.
 */
export function forwardFinder(text: string, pattern: RegExp): (from: number) => number {
  let found = -1;
  return (from) => {
    if (found < from) {
      pattern.lastIndex = from;
      found = pattern.test(text) ? pattern.lastIndex - 1 : text.length;
    }
    return found;
  };
}

/** Where the text before `end` stops once the given characters are taken off its end. */
export function endWithout(characters: string, text: string, end = text.length): number {
  let at = end;
  while (at > 0 && characters.includes(text.charAt(at - 1))) at--;
  return at;
}

/** Works a value out once for each stretch of a text, from the first position asked about in that stretch. */
export function oncePerStretch<Value>(compute: (start: number, end: number) => Value): typeof compute {
  let last: { end: number; value: Value } | undefined;
  return (start, end) => {
    if (last?.end !== end) last = { end, value: compute(start, end) };
    return last.value;
  };
}

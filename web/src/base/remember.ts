/**
 * Wraps a pure function of a list of immutable objects, so that the same objects give the very same result again.
 * A result is kept with the list's first object and goes when that does; nothing has to be cleared.
 */
export function rememberByParts<Part extends object, Result>(
  compute: (parts: readonly Part[]) => Result,
): (parts: readonly Part[]) => Result {
  const results = new WeakMap<Part, { parts: readonly Part[]; result: Result }>();
  return (parts) => {
    const first = parts[0];
    const known = first && results.get(first);
    if (known?.parts.length === parts.length && known.parts.every((part, index) => part === parts[index])) {
      return known.result;
    }
    const result = compute(parts);
    if (first) results.set(first, { parts, result });
    return result;
  };
}

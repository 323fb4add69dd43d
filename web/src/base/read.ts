// Tolerant readers. Whatever comes from outside is `unknown` until one of these has looked at it.

export type JsonObject = Readonly<Record<string, unknown>>;

const NO_FIELDS: JsonObject = Object.freeze({});

export function isObject(value: unknown): value is JsonObject {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

/** The value's fields; anything but an object has none. */
export function readObject(value: unknown): JsonObject {
  return isObject(value) ? value : NO_FIELDS;
}

/** The value's elements; anything but an array has none. */
export function readList(value: unknown): readonly unknown[] {
  return Array.isArray(value) ? value : [];
}

export function readText(value: unknown): string | undefined {
  return typeof value === "string" ? value : undefined;
}

/** The elements of a list that are texts. */
export function readTexts(value: unknown): string[] {
  return readList(value).filter((element) => typeof element === "string");
}

/** A finite number. */
export function readNumber(value: unknown): number | undefined {
  return typeof value === "number" && Number.isFinite(value) ? value : undefined;
}

export function readOneOf<Choice extends string>(value: unknown, choices: readonly Choice[]): Choice | undefined {
  return choices.find((choice) => choice === value);
}

/** Undefined, which no JSON text denotes, when the text is not JSON. */
export function parseJson(text: string): unknown {
  try {
    return JSON.parse(text);
  } catch {
    return undefined;
  }
}

/** The compact JSON text of a value; empty when it has none, or is nested too deeply to be written. */
export function jsonText(value: unknown): string {
  try {
    return JSON.stringify(value) ?? "";
  } catch {
    return "";
  }
}

/**
 * Any value as text, with `absent` standing in for null and undefined.
 * `String` alone will not do: it throws on a parsed object that has a field named `toString`.
 */
export function asText(value: unknown, absent = ""): string {
  if (value === undefined || value === null) return absent;
  return typeof value === "object" ? jsonText(value) : String(value);
}

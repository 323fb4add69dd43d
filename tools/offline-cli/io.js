// JSON lines on the standard streams, and readers for what comes in.

/** @typedef {Record<string, unknown>} Fields */

// Nobody is left to talk to once the application has closed the pipe.
process.stdout.on("error", () => process.exit(0));

/** Writes one record. Pipes are written synchronously, so a slow reader slows the writer. @param {unknown} record */
export function emit(record) {
  process.stdout.write(`${JSON.stringify(record)}\n`);
}

/** @param {unknown} value @returns {Fields} */
export function fieldsOf(value) {
  return typeof value === "object" && value !== null && !Array.isArray(value) ? { ...value } : {};
}

/** @param {unknown} value */
export const textOf = (value) => (typeof value === "string" ? value : "");

/** @param {unknown} value @returns {unknown[]} */
export const listOf = (value) => (Array.isArray(value) ? value : []);

/** @param {unknown} error */
export const messageOf = (error) => (error instanceof Error ? error.message : String(error));

/** The fields of a JSON text; none when it is not an object. @param {string} text */
export function parseFields(text) {
  try {
    return fieldsOf(JSON.parse(text));
  } catch {
    return {};
  }
}

/** The records on standard input. Only a line feed ends one: U+2028 is ordinary text inside JSON. */
export async function* inputRecords() {
  let rest = "";
  for await (const chunk of process.stdin.setEncoding("utf8")) {
    const lines = String(chunk).split("\n");
    lines[0] = rest + lines[0];
    rest = lines.pop() ?? "";
    for (const line of lines) if (line.trim()) yield parseFields(line);
  }
}

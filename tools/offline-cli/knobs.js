// What a test may steer. The file is read at every use, so it can change while a child runs.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { fieldsOf, parseFields } from "./io.js";
import { agentDir } from "./store.js";

/** The value under these keys of `offline-cli/knobs.json`, if any. @param {string[]} keys @returns {unknown} */
export function knob(...keys) {
  try {
    /** @type {unknown} */
    let value = parseFields(readFileSync(join(agentDir, "offline-cli", "knobs.json"), "utf8"));
    for (const key of keys) value = fieldsOf(value)[key];
    return value;
  } catch {
    return undefined;
  }
}

/** @param {string} key @param {number} fallback */
export function numberKnob(key, fallback) {
  const value = knob(key);
  return typeof value === "number" ? value : fallback;
}

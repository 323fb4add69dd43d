import type { JsonObject } from "../../../base/read";
import { type MemoryState, parseMemoryResult } from "../memoryResult";

/** A state from as few fields of the CLI's answer as a test cares about. */
export function memoryState(fields: JsonObject = {}): MemoryState {
  const result = parseMemoryResult({ ok: true, state: { global: {}, ...fields } });
  if (!result.ok) throw new Error("not a memory state");
  return result.state;
}

import { type JsonObject, readObject, readText } from "../../base/read";

export type BrowserOpenTarget = { path: string } | { url: string };

/** The page that a successful `browser_open` tool result asks to show. */
export function browserOpenTarget(record: JsonObject): BrowserOpenTarget | undefined {
  if (record.type !== "tool_execution_end" || record.toolName !== "browser_open" || record.isError === true) {
    return undefined;
  }
  const details = readObject(readObject(record.result).details);
  if (details.kind !== "browser_open") return undefined;
  const path = readText(details.path);
  if (path) return { path };
  const url = readText(details.url);
  return url ? { url } : undefined;
}

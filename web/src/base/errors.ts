import { asText } from "./read";
import { ellipsize } from "./text";

/** What a failure says. The page throws error objects, while a native command rejects with a plain text. */
export function errorText(failure: unknown): string {
  return failure instanceof Error ? failure.message : asText(failure);
}

/** The first line of a failure, in at most 160 characters. */
export function shortenError(failure: unknown): string {
  const [firstLine = ""] = errorText(failure).split("\n", 1);
  return ellipsize(firstLine.trim(), 160, "...");
}

// The `content` of a message or a tool result: a text, or a list of parts.
import { readList, readObject, readText } from "../base/read";
import type { ImageContent } from "./protocol";

export function textOfContent(content: unknown): string {
  if (typeof content === "string") return content;
  return readList(content)
    .map(readObject)
    .flatMap((part) => (part.type === "text" && readText(part.text)) || [])
    .join("\n");
}

/** Undefined when there are none. */
export function imagesOfContent(content: unknown): ImageContent[] | undefined {
  const images = readList(content).flatMap((part): ImageContent | [] => {
    const { type, data, mimeType } = readObject(part);
    return type === "image" && typeof data === "string" && typeof mimeType === "string" ? { type, data, mimeType } : [];
  });
  return images.length > 0 ? images : undefined;
}

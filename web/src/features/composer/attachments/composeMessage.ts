import type { ImageContent } from "../../../agent/protocol";
import { type Attachment, fileExtension } from "./attachment";

const FENCE = "```";

/** What the agent gets for a typed text and its attachments. */
export function composeMessage(
  text: string,
  attachments: readonly Attachment[],
): { message: string; images: ImageContent[] } {
  const images: ImageContent[] = [];
  const paragraphs: string[] = [];
  for (const attachment of attachments) {
    if (attachment.kind === "image") {
      images.push({ type: "image", data: attachment.data, mimeType: attachment.mimeType });
    } else if (attachment.kind === "workspace") {
      paragraphs.push(`@${attachment.path}`);
    } else {
      const { name } = attachment;
      paragraphs.push(`Attached file \`${name}\`:\n${FENCE}${fileExtension(name)}\n${attachment.text}\n${FENCE}`);
    }
  }
  if (text.trim()) paragraphs.push(text.trim());
  if (paragraphs.length === 0 && images.length > 0) paragraphs.push("Please inspect the attached image(s).");
  return { message: paragraphs.join("\n\n"), images };
}

import type { ImageContent } from "../../../agent/protocol";
import { basename } from "../../../base/paths";
import { cutText, isLongerThan } from "../../../base/text";
import { imageDataUrl } from "../../../ui/images/dataUrl";
import { type PreparedImage, prepareImage } from "./prepareImage";

/** The shell reads dropped files within the same limit. */
const MAX_FILE_BYTES = 10 * 1024 * 1024;
const MAX_TEXT_LENGTH = 120_000;
const BINARY_TEST_LENGTH = 2048;
const IMAGE_NAME = /\.(png|jpe?g|webp|gif|bmp)$/i;

interface Named {
  readonly id: string;
  readonly name: string;
}

export interface ImageAttachment extends Named, PreparedImage {
  readonly kind: "image";
  readonly size: number;
}

interface FileAttachment extends Named {
  readonly kind: "file";
  readonly size: number;
  /** The content as it is sent. */
  readonly text: string;
  readonly truncated: boolean;
}

/** A file of the project, which the agent reads for itself. */
interface WorkspaceAttachment extends Named {
  readonly kind: "workspace";
  readonly path: string;
}

export type Attachment = ImageAttachment | FileAttachment | WorkspaceAttachment;

function newId(prefix: string, randomDigits: number): string {
  const fraction = Math.random().toString(36).slice("0.".length);
  return `${prefix}-${Date.now()}-${fraction.slice(0, randomDigits)}`;
}

function read(file: File, method: "readAsText" | "readAsDataURL"): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result));
    reader.onerror = () => reject(reader.error);
    reader[method](file);
  });
}

function textToSend(file: File, content: string): Pick<FileAttachment, "text" | "truncated"> {
  if (cutText(content, BINARY_TEST_LENGTH).includes("\0")) {
    const type = file.type || "application/octet-stream";
    return { text: `[Binary file attached: ${file.name} (${formatFileSize(file.size)}, ${type})]`, truncated: false };
  }
  const truncated = isLongerThan(content, MAX_TEXT_LENGTH);
  return { text: truncated ? `${cutText(content, MAX_TEXT_LENGTH)}\n…(truncated)` : content, truncated };
}

/** Rejects when the file cannot be read. */
export async function buildAttachment(file: File): Promise<ImageAttachment | FileAttachment | "too-large"> {
  const { name, size, type } = file;
  if (size > MAX_FILE_BYTES) return "too-large";
  const id = newId("att", 5);
  if (type.startsWith("image/") || IMAGE_NAME.test(name)) {
    const image = await prepareImage(await read(file, "readAsDataURL"), type || "image/png");
    return { id, kind: "image", name: name || "image.png", size, ...image };
  }
  return { id, kind: "file", name, size, ...textToSend(file, await read(file, "readAsText")) };
}

export function workspaceAttachment(path: string): WorkspaceAttachment {
  return { id: newId("ws", 4), kind: "workspace", name: basename(path), path };
}

/** The images of an earlier or queued message that has come back to be edited. */
export function restoredAttachments(handOverId: number, images: readonly ImageContent[]): ImageAttachment[] {
  return images.map((image, index) => ({
    id: `restored-${handOverId}-${index}`,
    kind: "image",
    name: `image-${index + 1}.${image.mimeType.split("/")[1] || "png"}`,
    size: Math.round((image.data.length * 3) / 4),
    mimeType: image.mimeType,
    data: image.data,
    previewUrl: imageDataUrl(image),
  }));
}

export function formatFileSize(bytes: number): string {
  if (bytes < 1024) return `${bytes} B`;
  return bytes < 1024 * 1024 ? `${(bytes / 1024).toFixed(1)} KB` : `${(bytes / (1024 * 1024)).toFixed(1)} MB`;
}

/** Without its dot; "file" when the name has none. */
export function fileExtension(name: string): string {
  const lastSegment = basename(name);
  const dot = lastSegment.lastIndexOf(".");
  return dot > 0 ? lastSegment.slice(dot + 1) : "file";
}

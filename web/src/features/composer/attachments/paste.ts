import type { ClipboardEvent } from "react";
import { readClipboardImage } from "../../../backend/commands";
import { dataUrlToBlob } from "../../../ui/images/dataUrl";

async function clipboardImage(): Promise<File[]> {
  try {
    const url = await readClipboardImage();
    if (!url) return [];
    const image = dataUrlToBlob(url);
    return [new File([image], "clipboard.png", { type: image.type })];
  } catch {
    return [];
  }
}

/** The files that a paste brings. A paste of text brings none and is left to the text field. */
export async function takePastedFiles(event: ClipboardEvent): Promise<File[]> {
  const { clipboardData } = event;
  const items = [...clipboardData.items].flatMap((item) => item.getAsFile() ?? []);
  const files = items.length > 0 ? items : [...clipboardData.files];
  // `types` does not list a text that its owner offers under one of X11's own names.
  if (files.length === 0 && clipboardData.getData("text/plain")) return [];
  event.preventDefault();
  // The engine shows the page nothing of an image that another program copied.
  return files.length > 0 ? files : clipboardImage();
}

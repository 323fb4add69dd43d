import { drawImage, loadImage } from "./canvas";
import { dataUrlToBlob } from "./dataUrl";

async function convertToPng(url: string): Promise<Blob> {
  const canvas = drawImage(await loadImage(url));
  const png = await new Promise<Blob | null>((resolve) => canvas.toBlob(resolve, "image/png"));
  if (!png) throw new Error("Cannot convert image");
  return png;
}

/** Puts the image of a data URL on the system clipboard. Call it from the user's click or key press. */
export async function copyImageAsPng(url: string): Promise<void> {
  const original = dataUrlToBlob(url);
  if (typeof ClipboardItem === "undefined" || !navigator.clipboard?.write) {
    throw new Error("Image clipboard is not available");
  }
  // The engine allows the write only during the gesture, so it begins at once and the conversion is promised.
  const png = original.type === "image/png" ? original : convertToPng(url);
  await Promise.all([png, navigator.clipboard.write([new ClipboardItem({ "image/png": png })])]);
}

import { drawImage, loadImage } from "../../../ui/images/canvas";
import { dataUrlPayload } from "../../../ui/images/dataUrl";

const MAX_SIDE = 2048;
const MAX_UNCHANGED_BASE64 = 3_500_000;
const MAX_LOSSLESS_BASE64 = 2_500_000;
const JPEG_QUALITY = 0.88;
const SENT_AS_THEY_ARE = ["image/png", "image/jpeg", "image/webp"];

export interface PreparedImage {
  readonly mimeType: string;
  /** Base64, as it is sent. */
  readonly data: string;
  /** The same image as a data URL. */
  readonly previewUrl: string;
}

function fromDataUrl(url: string, mimeType: string): PreparedImage {
  return { mimeType, data: dataUrlPayload(url), previewUrl: url };
}

/**
 * Brings an image to a size and a format that models accept. One that cannot be drawn is passed on as it is, under
 * its own type, and so is a GIF, which would lose its animation.
 */
export async function prepareImage(url: string, type: string): Promise<PreparedImage> {
  const original = fromDataUrl(url, type);
  if (type === "image/gif") return original;
  try {
    const image = await loadImage(url);
    const scale = Math.min(1, MAX_SIDE / Math.max(1, image.naturalWidth, image.naturalHeight));
    const { length } = original.data;
    if (scale === 1 && length <= MAX_UNCHANGED_BASE64 && SENT_AS_THEY_ARE.includes(type)) return original;
    if (type === "image/svg+xml" || (type === "image/png" && length <= MAX_LOSSLESS_BASE64)) {
      return fromDataUrl(drawImage(image, scale).toDataURL("image/png"), "image/png");
    }
    // JPEG has no transparency, and a bare canvas turns black.
    return fromDataUrl(drawImage(image, scale, "#fff").toDataURL("image/jpeg", JPEG_QUALITY), "image/jpeg");
  } catch {
    return original;
  }
}

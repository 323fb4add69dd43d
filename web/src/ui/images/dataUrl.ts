// Images travel as data URLs: the page's content security policy allows neither blob URLs nor fetching.

export function imageDataUrl(image: { readonly mimeType: string; readonly data: string }): string {
  return `data:${image.mimeType};base64,${image.data}`;
}

/** What follows the header of a data URL. */
export function dataUrlPayload(url: string): string {
  return url.slice(url.indexOf(",") + 1);
}

/** Throws when the text is not Base64. */
function decodeBase64(text: string): Uint8Array<ArrayBuffer> {
  const characters = atob(text);
  const bytes = new Uint8Array(characters.length);
  for (let index = 0; index < bytes.length; index++) bytes[index] = characters.charCodeAt(index);
  return bytes;
}

/** Throws when the URL is not a well-formed data URL. One that names no type counts as PNG. */
export function dataUrlToBlob(url: string): Blob {
  const comma = url.indexOf(",");
  if (!url.startsWith("data:") || comma < 0) throw new Error("Unsupported image source");
  const header = url.slice("data:".length, comma);
  const payload = dataUrlPayload(url);
  const content = header.includes(";base64") ? decodeBase64(payload) : decodeURIComponent(payload);
  return new Blob([content], { type: header.split(";")[0] || "image/png" });
}

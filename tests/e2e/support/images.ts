// Making images for the composer, and seeing what became of them. The page's engine is the codec.
import { execFileSync } from "node:child_process";
import { expect } from "vitest";
import type { App } from "./app";
import { waitForAnswer } from "./conversation";

export const RED = [255, 0, 0, 255];
export const WHITE = [255, 255, 255, 255];
export const CLEAR = [0, 0, 0, 0];

/** An image file whose left half is red and whose right half is transparent, or black in a JPEG. */
export async function makeImage(app: App, type: string, width: number, height: number): Promise<Buffer> {
  const url = await app.evaluate(
    (format, size) => {
      const canvas = Object.assign(document.createElement("canvas"), size);
      const context = canvas.getContext("2d");
      if (!context) throw new Error("the page has no canvas to draw on");
      context.fillStyle = "red";
      context.fillRect(0, 0, size.width / 2, size.height);
      return canvas.toDataURL(format, 1);
    },
    type,
    { width, height },
  );
  return Buffer.from(url.slice(url.indexOf(",")), "base64");
}

/** An image file's real format, its size, and the colours of its top corners. */
export async function examine(app: App, file: Buffer) {
  const seen = await app.evaluate(async (base64) => {
    const bitmap = await createImageBitmap(new Blob([Uint8Array.from(atob(base64), (byte) => byte.charCodeAt(0))]));
    const { width, height } = bitmap;
    const context = new OffscreenCanvas(width, height).getContext("2d");
    if (!context) throw new Error("the page has no canvas to draw on");
    context.drawImage(bitmap, 0, 0);
    // JPEG misses a colour by a little.
    const colourAt = (x: number) =>
      Array.from(context.getImageData(x, 0, 1, 1).data, (value) => Math.round(value / 255) * 255);
    return [`${width}x${height}`, colourAt(0), colourAt(width - 1)];
  }, file.toString("base64"));
  const format = execFileSync("file", ["--brief", "--mime-type", "-"], { input: file.subarray(0, 64) });
  return [String(format).trim(), ...seen];
}

/** Sends the draft, and answers the message and what is in the images that the agent got. */
export async function sendAndExamine(app: App) {
  app.home.logRequests();
  await app.click(".send-btn");
  await waitForAnswer(app, "arrived");
  const { message, images = [] } = app.home.requests().findLast(({ type }) => type === "prompt") ?? {};
  const examined = [];
  for (const { mimeType, data } of images) {
    const facts = await examine(app, Buffer.from(data, "base64"));
    expect(facts[0]).toBe(mimeType);
    examined.push(facts);
  }
  return { message, images: examined };
}

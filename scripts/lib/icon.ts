// The application icon in every form it is shipped in, all drawn from packaging/icon.svg.
import { execFileSync } from "node:child_process";
import { inflateSync } from "node:zlib";

export function iconPng(size: number): Buffer {
  return execFileSync("rsvg-convert", ["--width", `${size}`, "--height", `${size}`, "packaging/icon.svg"]);
}

/** What a PNG row filter guesses a byte to be from its neighbours. */
function predict(filter: number, left: number, above: number, corner: number): number {
  const distance = (value: number) => Math.abs(left + above - corner - value);
  const nearest = [left, above, corner].reduce((best, value) => (distance(value) < distance(best) ? value : best));
  return [0, left, above, (left + above) >> 1, nearest][filter] ?? 0;
}

/** Raw 8-bit RGBA rows, top first. */
export function iconRgba(size: number): Buffer {
  const png = iconPng(size);
  const compressed: Buffer[] = [];
  for (let at = 8; at < png.length; at += png.readUInt32BE(at) + 12) {
    const isImageData = png.toString("ascii", at + 4, at + 8) === "IDAT";
    if (isImageData) compressed.push(png.subarray(at + 8, at + 8 + png.readUInt32BE(at)));
  }
  const rows = inflateSync(Buffer.concat(compressed));
  const stride = size * 4;
  const pixels = Buffer.alloc(stride * size);
  const byteAt = (x: number, y: number) => (x < 0 || y < 0 ? 0 : pixels.readUInt8(y * stride + x));
  for (let y = 0; y < size; y++) {
    const row = y * (stride + 1);
    for (let x = 0; x < stride; x++) {
      const guess = predict(rows.readUInt8(row), byteAt(x - 4, y), byteAt(x, y - 1), byteAt(x - 4, y - 1));
      pixels[y * stride + x] = rows.readUInt8(row + 1 + x) + guess;
    }
  }
  return pixels;
}

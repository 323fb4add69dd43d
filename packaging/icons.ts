import { iconPng } from "../scripts/lib/icon";

function ico(size: number): Buffer {
  const png = iconPng(size);
  const header = Buffer.from([0, 0, 1, 0, 1, 0, size % 256, size % 256, 0, 0, 1, 0, 32, 0, 0, 0, 0, 0, 22, 0, 0, 0]);
  header.writeUInt32LE(png.length, 14);
  return Buffer.concat([header, png]);
}

function icnsChunk(type: string, content: Buffer): Buffer {
  const header = Buffer.from(type.padEnd(8));
  header.writeUInt32BE(header.length + content.length, 4);
  return Buffer.concat([header, content]);
}

/** The icon files of a package, by their paths below /usr. */
export function iconFiles(): Record<string, Buffer> {
  const [small, large, doubled] = [iconPng(32), iconPng(128), iconPng(256)];
  return {
    "share/icons/hicolor/32x32/apps/quorvel-desktop.png": small,
    "share/icons/hicolor/128x128/apps/quorvel-desktop.png": large,
    "share/icons/hicolor/256x256/apps/quorvel-desktop.png": doubled,
    "lib/quorvel-desktop/icons/32x32.png": small,
    "lib/quorvel-desktop/icons/128x128.png": large,
    "lib/quorvel-desktop/icons/128x128@2x.png": doubled,
    "lib/quorvel-desktop/icons/icon.ico": ico(256),
    "lib/quorvel-desktop/icons/icon.icns": icnsChunk("icns", icnsChunk("ic08", doubled)),
  };
}

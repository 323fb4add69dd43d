// Builds the page and writes it, with the bridge script and the icon, as the C++ source behind embedded_files.h.
// Usage: embed-files.ts OUTPUT.cpp
import { createHash } from "node:crypto";
import { readFileSync, writeFileSync } from "node:fs";
import { brotliCompressSync } from "node:zlib";
import { build } from "vite";
import { iconRgba } from "./icon";

function literal(bytes: Buffer): string {
  const escaped = Array.from(bytes, (byte) => `\\${byte.toString(8).padStart(3, "0")}`).join("");
  return `std::string_view("${escaped}", ${bytes.length})`;
}

const built = await build({ logLevel: "warn", build: { write: false } });
const files = ("output" in built ? built.output : []).map((file) => ({
  path: `/${file.fileName}`,
  content: Buffer.from(file.type === "chunk" ? file.code : file.source),
}));
const script = files.find(({ path }) => path.endsWith(".js"));
if (!script || files.length !== 3) {
  throw new Error(`expected the page, one script and one stylesheet, got: ${files.map(({ path }) => path)}`);
}

const assets = files.map(
  ({ path, content }) => `{"${path}", ${content.length}, ${literal(brotliCompressSync(content))}},`,
);
writeFileSync(
  process.argv[2] ?? "",
  `#include "embedded_files.h"

namespace quorvel::embedded {
constexpr Asset kAssetTable[] = {
${assets.join("\n")}
};
const std::span<const Asset> kAssets = kAssetTable;
const std::string_view kScriptDigest = "${createHash("sha256").update(script.content).digest("base64")}";
const std::string_view kBridgeScript = ${literal(readFileSync("desktop/src/shell/bridge.js"))};
const std::string_view kWindowIcon = ${literal(iconRgba(32))};
}
`,
);

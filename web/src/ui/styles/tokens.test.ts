import { readFileSync } from "node:fs";
import { join } from "node:path";
import { expect, it } from "vitest";

const SHEET = readFileSync(join(import.meta.dirname, "tokens.css"), "utf8");

/** The dark values of the tokens that the rules with this selector set. */
function darkTokens(selector: string): [string, string][] {
  const rules = SHEET.split("}").filter((rule) => rule.includes(`${selector} {`));
  expect(rules).not.toEqual([]);
  const declarations = rules.join().matchAll(/--([\w-]+):[^;]*var\(--dark, (#[0-9a-f]{6})\);/g);
  return [...declarations].map(([, name = "", colour = ""]) => [name, colour]);
}

function luminance(colour = ""): number {
  return [0.2126, 0.7152, 0.0722].reduce((sum, weight, index) => {
    const channel = Number.parseInt(colour.slice(1 + 2 * index, 3 + 2 * index), 16) / 255;
    return sum + weight * (channel <= 0.04045 ? channel / 12.92 : ((channel + 0.055) / 1.055) ** 2.4);
  }, 0);
}

const BACKGROUNDS = ["canvas", "sidebar-bg", "surface", "surface-hover", "surface-active", "accent-soft"];
const TEXT_ON_BACKGROUND = [
  ...["ink", "ink-2", "accent", "ok", "bad", "warn"].flatMap((text) => BACKGROUNDS.map((under) => [text, under])),
  ["accent-ink", "accent"],
  ["accent-ink", "accent-hover"],
];

it.each(["mint", "bee", "parchment"])("keeps text legible in the dark %s palette", (palette) => {
  const tokens = new Map([...darkTokens(":root"), ...darkTokens(`:root[data-palette="${palette}"]`)]);
  for (const pair of TEXT_ON_BACKGROUND) {
    const levels = pair.map((name) => luminance(tokens.get(name)) + 0.05);
    expect(Math.max(...levels) / Math.min(...levels), pair.join(" on ")).toBeGreaterThanOrEqual(4.5);
  }
});

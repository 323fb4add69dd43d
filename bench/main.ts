import { readdirSync } from "node:fs";
import { parse } from "node:path";
import { Desktop } from "../tests/e2e/support/desktop";
import type { Measure, Row } from "./support/row";

const figure = (value: number, unit: string) => `${Number(value.toPrecision(3))} ${unit}`.trim();

function toMarkdown(row: Row): string {
  const ratio = row.measured / row.floor;
  const [goal, met] =
    "atMost" in row ? [`≤ ${row.atMost}`, ratio <= row.atMost] : [`≥ ${row.atLeast}`, ratio >= row.atLeast];
  const floor = `${figure(row.floor, row.unit)} (${row.floorName})`;
  const cells = [
    row.name,
    figure(row.measured, row.unit),
    floor,
    ratio.toFixed(ratio < 0.1 ? 3 : 2),
    met ? goal : `${goal}, **missed**`,
  ];
  return `| ${cells.join(" | ")} |`;
}

const chosen = process.argv.slice(2);
const names = chosen.length > 0 ? chosen : readdirSync("bench/rows").map((file) => parse(file).name);

console.log("| what | measured | floor | ratio | goal |\n|---|---|---|---|---|");
for (const name of names) {
  const { measure }: { measure: Measure } = await import(`./rows/${name}.ts`);
  const desktop = new Desktop();
  try {
    for (const row of await measure(await desktop.start())) console.log(toMarkdown(row));
  } finally {
    await desktop.stop();
  }
}

import { expect, it } from "vitest";
import { buildHeatmap, fittingLabels } from "./heatmap";

it("counts sessions by local day, over 252 days that end today", () => {
  const daysAgo = (days: number, hour: number) => new Date(2026, 11, 26 - days, hour).getTime();
  const perDay = { 252: 5, 251: 1, 2: 2, 1: 3, 0: 4 };
  const times = Object.entries(perDay).flatMap(([days, count]) =>
    Array.from({ length: count }, (_, n) => daysAgo(Number(days), 23 - n * 5)),
  );
  const { cells, months } = buildHeatmap([...times, 1e300], new Date(2026, 11, 26, 0, 30));
  expect(cells.map(({ level }) => level).join("")).toBe(`1${"0".repeat(248)}223`);
  expect(months.slice(0, 3).map(({ column, date }) => [column, date.getMonth()])).toEqual([
    [0, 3],
    [2, 4],
    [7, 5],
  ]);
});

it.each([
  ["all apart", [0, 30, 60], [20, 20, 20], [0, 1, 2]],
  ["one too close to the one before", [0, 22, 50], [20, 20, 20], [0, 2]],
  ["one past the end of the row", [0, 90], [20, 20], [0]],
  ["a long one that would crowd out two", [0, 10, 40], [60, 20, 20], [1, 2]],
])("keeps the month names that fit whole, 6 px apart: %s", (_, lefts, widths, kept) => {
  const labels = lefts.map((left, index) => ({ left, width: widths[index] ?? 0 }));
  expect(fittingLabels(labels, 100, 6)).toEqual(kept);
});

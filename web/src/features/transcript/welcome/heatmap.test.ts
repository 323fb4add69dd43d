import { expect, it } from "vitest";
import { buildHeatmap, fittingLabels, HEATMAP_COLUMNS, type LabelBox } from "./heatmap";

const monthName = new Intl.DateTimeFormat("en", { month: "short" });

type Day = readonly [year: number, month: number, day: number];

const noonOf = ([year, month, day]: Day) => new Date(year, month - 1, day, 12);

/** The month names of the map that ends on that day, as name@column/columns named. */
function monthsOn(day: Day): string[] {
  const { months } = buildHeatmap([], noonOf(day));
  return months.map(({ column, columns, date }) => `${monthName.format(date)}@${column}/${columns}`);
}

it("counts sessions by local day, over 252 days that end today", () => {
  const daysAgo = (days: number, hour: number) => new Date(2026, 11, 26 - days, hour).getTime();
  const perDay = { 252: 5, 251: 1, 2: 2, 1: 3, 0: 4 };
  const times = Object.entries(perDay).flatMap(([days, count]) =>
    Array.from({ length: count }, (_, n) => daysAgo(Number(days), 23 - n * 5)),
  );
  const { cells } = buildHeatmap([...times, 1e300], new Date(2026, 11, 26, 0, 30));
  expect(cells.map(({ level }) => level).join("")).toBe(`1${"0".repeat(248)}223`);
});

it.each([
  // The first column holds April's last four days; the month of today began below the top of the last column.
  [[2027, 1, 3], "Apr@0/1 May@1/4 Jun@5/5 Jul@10/4 Aug@14/5 Sep@19/4 Oct@23/4 Nov@27/5 Dec@32/3 Jan@35/1"],
  [[2027, 1, 1], "Apr@0/1 May@1/5 Jun@6/4 Jul@10/4 Aug@14/5 Sep@19/4 Oct@23/5 Nov@28/4 Dec@32/3 Jan@35/1"],
  // Here the last column's top day is the first of the month.
  [[2027, 1, 7], "May@0/5 Jun@5/4 Jul@9/5 Aug@14/4 Sep@18/4 Oct@22/5 Nov@27/4 Dec@31/4 Jan@35/1"],
  [[2027, 6, 15], "Oct@0/4 Nov@4/4 Dec@8/5 Jan@13/4 Feb@17/4 Mar@21/5 Apr@26/4 May@30/4 Jun@34/2"],
] as const)("names the months of the map that ends on %j", (day, expected) => {
  expect(monthsOn(day).join(" ")).toBe(expected);
});

it.each([
  ["all apart", "0:20:1 30:50:1 60:80:1", [0, 1, 2]],
  ["exactly 6 px apart", "0:20:1 26:46:1", [0, 1]],
  ["the one naming more columns wins, earlier or later", "0:20:1 10:30:4 40:60:4", [1, 2]],
  ["of two that name as many, the earlier", "0:20:4 22:42:4", [0]],
  ["one kept between two that each lose to it", "0:20:4 22:42:5 44:64:4", [1]],
  ["a name that leaves the row, at either end", "-1:19:5 40:60:5 85:101:5", [1]],
  ["the first, where the month after it names more and is hidden", "0:20:1 22:42:4 44:64:5 70:90:4", [2, 3]],
  ["the first, where the month after it is shown", "0:20:1 26:46:4 52:72:5", [0, 1, 2]],
])("keeps the month names that fit whole, 6 px apart: %s", (_, boxes, kept) => {
  // Each is left:right:columns.
  const labels = boxes.split(" ").map((box) => {
    const [left = 0, right = 0, columns = 0] = box.split(":").map(Number);
    return { left, right, columns };
  });
  expect(fittingLabels(labels, 100, 6)).toEqual(kept);
});

/**
 * Where the stylesheet puts each name: at its column's left edge (a column and its 3 px gap are a 36th of the row and
 * one gap more), or ending at the row's end when that is too close to it.
 */
function namesShown(day: Day, rowWidth: number, nameWidth: number): string[] {
  const { months } = buildHeatmap([], noonOf(day));
  const boxes: LabelBox[] = months.map(({ column, columns }) => {
    const left = Math.min((column * (rowWidth + 3)) / HEATMAP_COLUMNS, rowWidth - nameWidth);
    return { left, right: left + nameWidth, columns };
  });
  return fittingLabels(boxes, rowWidth, 6).map((index) => monthName.format(months[index]?.date));
}

it.each([
  // Wide enough for the month of today at the row's end, but not for April's name beside May's.
  [[2027, 1, 3], 600, "May Jun Jul Aug Sep Oct Nov Dec Jan"],
  // December names three columns, today's month only one.
  [[2027, 1, 3], 300, "May Jun Jul Aug Sep Oct Nov Dec"],
  // Four or five columns are too few for two names: those that name five come first, then what fits beside them;
  // April's name would have May's columns read as April's.
  [[2027, 1, 3], 200, "Jun Aug Sep Nov Dec"],
  [[2027, 1, 7], 600, "May Jun Jul Aug Sep Oct Nov Dec Jan"],
  [[2027, 6, 15], 300, "Oct Nov Dec Jan Feb Mar Apr May Jun"],
] as const)("shows on %j in a row %i px wide: %s", (day, rowWidth, expected) => {
  expect(namesShown(day, rowWidth, 20).join(" ")).toBe(expected);
});

export const HEATMAP_COLUMNS = 36;
const ROWS = 7;

interface MonthLabel {
  column: number;
  /** The columns it names: from its own to the next label's, or to the end. */
  columns: number;
  date: Date;
}

interface Heatmap {
  /** One per day, oldest first and ending today; they fill the map column by column. */
  cells: { day: number; level: number }[];
  months: MonthLabel[];
}

/** By the calendar, not by adding hours: a day on which the clocks change is not 24 hours long. */
export function localDay(time: Date, daysLater = 0): Date {
  return new Date(time.getFullYear(), time.getMonth(), time.getDate() + daysLater);
}

function levelOf(count: number): number {
  return count >= 4 ? 3 : Math.min(count, 2);
}

/**
 * A month is named at the first column whose top day falls in it. The month of today may have begun below the top of
 * the last column, where no later column is left to name it: it is named at that column too.
 *
 * `times` are in milliseconds.
 */
export function buildHeatmap(times: readonly number[], now: Date): Heatmap {
  const counts = new Map<number, number>();
  for (const time of times) {
    const day = localDay(new Date(time)).getTime();
    counts.set(day, (counts.get(day) ?? 0) + 1);
  }
  const days = HEATMAP_COLUMNS * ROWS;
  const cells: Heatmap["cells"] = [];
  const starts: { column: number; date: Date }[] = [];
  for (let day = 0; day < days; day++) {
    const date = localDay(now, day + 1 - days);
    cells.push({ day, level: levelOf(counts.get(date.getTime()) ?? 0) });
    if (day % ROWS === 0 && date.getMonth() !== starts.at(-1)?.date.getMonth())
      starts.push({ column: day / ROWS, date });
  }
  const today = localDay(now);
  if (today.getMonth() !== starts.at(-1)?.date.getMonth()) starts.push({ column: HEATMAP_COLUMNS - 1, date: today });
  const months = starts.map((start, index) => ({
    ...start,
    columns: (starts[index + 1]?.column ?? HEATMAP_COLUMNS) - start.column,
  }));
  return { cells, months };
}

/** Where a label stands in its row, in pixels from the row's start, and how many columns it names. */
export interface LabelBox {
  left: number;
  right: number;
  columns: number;
}

/**
 * The labels to show: each whole inside a row `rowWidth` wide and at least `gap` from every other shown. Of two that
 * would run into each other, the one that names more columns is kept (the earlier of two that name as many), so that a
 * month's name never gives way to a neighbour's that stands over fewer of the map's columns. Their indices, in order.
 */
export function fittingLabels(labels: readonly LabelBox[], rowWidth: number, gap: number): number[] {
  const byColumns = labels.map((label, index) => ({ ...label, index }));
  byColumns.sort((a, b) => b.columns - a.columns || a.index - b.index);
  const kept: typeof byColumns = [];
  for (const label of byColumns) {
    const whole = label.left >= 0 && label.right <= rowWidth;
    if (whole && kept.every((other) => label.left >= other.right + gap || other.left >= label.right + gap))
      kept.push(label);
  }
  const shown = kept.map(({ index }) => index).sort((a, b) => a - b);
  while (misleadsFirst(labels, shown)) shown.shift();
  return shown;
}

/**
 * A name shown is read as naming every column up to the next one shown, and columns before the first stay unnamed,
 * which misleads less than naming them wrongly. So the first goes where the month after it names more columns and is
 * not shown: those columns would read as the first's month.
 */
function misleadsFirst(labels: readonly LabelBox[], shown: readonly number[]): boolean {
  const [first, second] = shown;
  if (first === undefined || second === first + 1) return false;
  return (labels[first + 1]?.columns ?? 0) > (labels[first]?.columns ?? 0);
}

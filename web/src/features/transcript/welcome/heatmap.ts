export const HEATMAP_COLUMNS = 36;
const ROWS = 7;

interface Heatmap {
  /** One per day, oldest first and ending today; they fill the map column by column. */
  cells: { day: number; level: number }[];
  /** Where a month first stands at the top of a column. */
  months: { column: number; date: Date }[];
}

/** By the calendar, not by adding hours: a day on which the clocks change is not 24 hours long. */
export function localDay(time: Date, daysLater = 0): Date {
  return new Date(time.getFullYear(), time.getMonth(), time.getDate() + daysLater);
}

function levelOf(count: number): number {
  return count >= 4 ? 3 : Math.min(count, 2);
}

/** `times` are in milliseconds. */
export function buildHeatmap(times: readonly number[], now: Date): Heatmap {
  const counts = new Map<number, number>();
  for (const time of times) {
    const day = localDay(new Date(time)).getTime();
    counts.set(day, (counts.get(day) ?? 0) + 1);
  }
  const days = HEATMAP_COLUMNS * ROWS;
  const { cells, months }: Heatmap = { cells: [], months: [] };
  for (let day = 0; day < days; day++) {
    const date = localDay(now, day + 1 - days);
    cells.push({ day, level: levelOf(counts.get(date.getTime()) ?? 0) });
    if (day % ROWS === 0 && date.getMonth() !== months.at(-1)?.date.getMonth())
      months.push({ column: day / ROWS, date });
  }
  return { cells, months };
}

/** Where a label stands in its row, in pixels from the row's start. */
export interface LabelBox {
  left: number;
  width: number;
}

/**
 * The most labels that fit whole inside a row `rowWidth` wide, each at least `gap` from the next: their indices.
 * Taking them by the earliest end is what keeps the most.
 */
export function fittingLabels(labels: readonly LabelBox[], rowWidth: number, gap: number): number[] {
  const byEnd = labels.map((label, index) => ({ index, start: label.left, end: label.left + label.width }));
  byEnd.sort((a, b) => a.end - b.end);
  const kept: number[] = [];
  let free = Number.NEGATIVE_INFINITY;
  for (const { index, start, end } of byEnd) {
    if (start < 0 || end > rowWidth || start < free) continue;
    kept.push(index);
    free = end + gap;
  }
  return kept.sort((a, b) => a - b);
}

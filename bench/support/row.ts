import type { Desktop } from "../../tests/e2e/support/desktop";

/** A figure, the floor it is held against, and the ratio of the two that it must keep. */
export type Row = {
  name: string;
  unit: string;
  measured: number;
  floor: number;
  /** What the floor is, in a few words. */
  floorName: string;
} & ({ atMost: number } | { atLeast: number });

/** What every file of bench/rows exports as `measure`. */
export type Measure = (desktop: Desktop) => Promise<Row[]>;

export function median(values: number[]): number {
  return values.toSorted((a, b) => a - b)[values.length >> 1] ?? Number.NaN;
}

/** The medians of a figure and its floor, taken in turn so that the machine's moods hit both alike. */
export async function alternate(
  rounds: number,
  measure: () => Promise<number>,
  measureFloor: () => Promise<number>,
): Promise<{ measured: number; floor: number }> {
  const measured: number[] = [];
  const floor: number[] = [];
  for (let round = 0; round < rounds; round++) {
    floor.push(await measureFloor());
    measured.push(await measure());
  }
  return { measured: median(measured), floor: median(floor) };
}

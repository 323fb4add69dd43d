// Days of 23 and 25 hours are what a midnight timer gets wrong, so the map is drawn where the clocks change.
process.env.TZ = "America/New_York";

import { act } from "@testing-library/react";
import { createElement } from "react";
import { expect, it, vi } from "vitest";
import { renderInEnglish } from "../../../ui/testing/render";
import { ActivityHeatmap } from "./ActivityHeatmap";

const HOUR_MS = 3_600_000;
const midnight = (day: Date, daysLater: number) =>
  new Date(day.getFullYear(), day.getMonth(), day.getDate() + daysLater).getTime();

it.each([
  [new Date(2027, 2, 14, 8), 23],
  [new Date(2027, 10, 7, 8), 25],
])("moves on at local midnight after %s, a day of %i hours", (now, hours) => {
  expect((midnight(now, 1) - midnight(now, 0)) / HOUR_MS).toBe(hours);
  vi.useFakeTimers({ now });
  const session = { path: "/s.jsonl", id: "s", title: "s", modified_ms: now.getTime() - HOUR_MS, parent_path: null };
  const { container } = renderInEnglish(createElement(ActivityHeatmap, { sessions: [session] }));
  const lastLevels = () =>
    Array.from(container.querySelectorAll(".activity-cell"), (cell) => cell.className.replace("activity-cell ", ""))
      .slice(-2)
      .join();
  expect(lastLevels()).toBe("level-0,level-1");

  act(() => vi.advanceTimersByTime(midnight(now, 1) - 1 - now.getTime()));
  expect(lastLevels()).toBe("level-0,level-1");
  act(() => vi.advanceTimersByTime(1));
  expect(lastLevels()).toBe("level-1,level-0");
});

it("moves on soon after a sleep over midnight, whose hours its timers never saw", () => {
  const evening = new Date(2027, 0, 3, 20);
  vi.useFakeTimers({ now: evening });
  const session = { path: "/s.jsonl", id: "s", title: "s", modified_ms: evening.getTime(), parent_path: null };
  const { container } = renderInEnglish(createElement(ActivityHeatmap, { sessions: [session] }));
  const lastLevel = () => container.querySelectorAll(".activity-cell").item(251).className;
  expect(lastLevel()).toContain("level-1");

  // The clock of the day jumps while the timers' clock stood still.
  vi.setSystemTime(new Date(2027, 0, 4, 7));
  act(() => vi.advanceTimersByTime(60_000));
  expect(lastLevel()).toContain("level-0");
});

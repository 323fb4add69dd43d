// West of Greenwich, where a date read as midnight there falls on the day before.
process.env.TZ = "America/New_York";

import { expect, it } from "vitest";
import { formatDate, formatRelativeTime } from "./format";

it("runs in the zone it names", () => {
  expect(new Date(2027, 0, 3).getTimezoneOffset()).toBe(300);
});

it.each([
  ["2027-02-01", "en", "Feb 1, 2027"],
  ["2027-02-01", "de", "01.02.2027"],
  ["2027-02", "en", "Feb 1, 2027"],
  ["0099-03-04", "en", "Mar 4, 99"],
  ["2027-02-30", "en", ""],
  ["2027-13-01", "en", ""],
  ["never", "en", ""],
  // A time of day makes it an instant, which is told in the user's zone.
  ["2027-02-01T00:00:00Z", "en", "Jan 31, 2027"],
  [Date.UTC(2027, 1, 1), "en", "Jan 31, 2027"],
  ["2027-02-01T00:00", "en", "Feb 1, 2027"],
])("formats %j in %s as %j", (value, locale, expected) => {
  expect(formatDate(value, locale)).toBe(expected);
});

const NOON = new Date(2026, 2, 20, 12).getTime();

it.each([
  [45, "en", "now"],
  [90, "en", "1 minute ago"],
  [3 * 3600, "en", "3 hours ago"],
  [86_400, "en", "1 day ago"],
  [2 * 86_400, "de", "vor 2 Tagen"],
  [-86_400, "en", "in 1 day"],
  [40 * 86_400, "en", "Feb 8, 2026"],
])("tells a time %i seconds back in %s as %s", (seconds, locale, expected) => {
  expect(formatRelativeTime(NOON - seconds * 1000, NOON, locale)).toBe(expected);
});

it("tells a time by its distance, not by the calendar days between", () => {
  // 35 hours: two calendar days back, so "yesterday" would name the wrong one.
  const then = new Date(2027, 0, 1, 22, 30).getTime();
  const now = new Date(2027, 0, 3, 9, 30).getTime();
  expect(["en", "de"].map((locale) => formatRelativeTime(then, now, locale))).toEqual(["1 day ago", "vor 1 Tag"]);
});

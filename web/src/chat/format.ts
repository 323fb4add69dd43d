// Figures as the interface shows them. `locale` is the interface language: the system's own may be "C", which `Intl` refuses.
import type { TodoItem } from "../agent/statusPayloads";
import type { UsageReport } from "../backend/account";

export interface UsageBadgeView {
  amount: string;
  plan: string | null;
  warn: boolean;
}

/** Making a formatter costs far more than using it, and a session list formats hundreds of times at once. */
function perLocale<Formatter>(make: (locale: string) => Formatter): (locale: string) => Formatter {
  const made = new Map<string, Formatter>();
  return (locale) => {
    const formatter = made.get(locale) ?? make(locale);
    made.set(locale, formatter);
    return formatter;
  };
}

function dollarFormat(maximumFractionDigits: number): (locale: string) => Intl.NumberFormat {
  const options = { style: "currency", currency: "USD", minimumFractionDigits: 2, maximumFractionDigits } as const;
  return perLocale((locale) => new Intl.NumberFormat(locale, options));
}

const dollars = dollarFormat(2);
const smallChange = dollarFormat(4);
const mediumDate = perLocale((locale) => new Intl.DateTimeFormat(locale, { dateStyle: "medium" }));
// "auto" words a 0 as "now", but it also words a rounded day as "yesterday" or "vorgestern", which may name the wrong
// calendar day: 35 hours back is "1 day ago", yet it can be two days by the calendar.
const nowPhrase = perLocale((locale) => new Intl.RelativeTimeFormat(locale, { numeric: "auto" }));
const relativeTime = perLocale((locale) => new Intl.RelativeTimeFormat(locale, { numeric: "always" }));

export function formatMoney(micros: number, locale: string): string {
  const amount = micros / 1_000_000;
  return (Math.abs(amount) < 1 ? smallChange : dollars)(locale).format(amount);
}

/** A calendar date without a time of day, which `Date` would read as midnight in Greenwich. */
const BARE_DATE = /^(\d{4})(?:-(\d{2})(?:-(\d{2}))?)?$/;

/** A bare date is that calendar day wherever the user is; a day that no month has is no date. */
function readDate(value: string | number): Date {
  const bare = typeof value === "string" ? BARE_DATE.exec(value) : null;
  if (!bare) return new Date(value);
  const [year, month, day] = [bare[1], bare[2] ?? "1", bare[3] ?? "1"].map(Number) as [number, number, number];
  const date = new Date(0);
  // Not `new Date(year, …)`, which takes years below 100 as the 1900s.
  date.setFullYear(year, month - 1, day);
  date.setHours(0, 0, 0, 0);
  return date.getMonth() === month - 1 && date.getDate() === day ? date : new Date(Number.NaN);
}

/** A text (a timestamp or a bare date) or milliseconds; empty when the value is not a date. */
export function formatDate(value: string | number, locale: string): string {
  const date = readDate(value);
  return Number.isNaN(date.getTime()) ? "" : mediumDate(locale).format(date);
}

const MINUTE = 60;
const HOUR = 60 * MINUTE;
const DAY = 24 * HOUR;

/** "3 minutes ago" within 30 days of `now`, the date beyond. Both times are in milliseconds. */
export function formatRelativeTime(time: number, now: number, locale: string): string {
  const seconds = Math.round((time - now) / 1000);
  const distance = Math.abs(seconds);
  if (distance < MINUTE) return nowPhrase(locale).format(0, "second");
  if (distance < HOUR) return relativeTime(locale).format(Math.round(seconds / MINUTE), "minute");
  if (distance < DAY) return relativeTime(locale).format(Math.round(seconds / HOUR), "hour");
  if (distance < 30 * DAY) return relativeTime(locale).format(Math.round(seconds / DAY), "day");
  return formatDate(time, locale);
}

export function usageBadge(report: UsageReport, locale: string): UsageBadgeView {
  return {
    amount: formatMoney(report.balance_micros, locale),
    plan: report.plan?.label ?? null,
    warn: report.account_status !== "active" || report.plan?.status === "past_due" || report.balance_micros <= 0,
  };
}

export function todoProgress(todos: readonly TodoItem[]): { done: number; total: number } {
  return { done: todos.filter((todo) => todo.status === "completed").length, total: todos.length };
}

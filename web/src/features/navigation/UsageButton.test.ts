import { render, screen } from "@testing-library/react";
import { userEvent } from "@testing-library/user-event";
import { createElement } from "react";
import { expect, it } from "vitest";
import type { UsageReport } from "../../backend/account";
import { I18nProvider } from "../../i18n/I18nContext";
import { UsageButton } from "./UsageButton";

const usage: UsageReport = {
  balance_micros: 1_500_000,
  spent_this_month_micros: 12_500,
  free_daily_micros: 250_000,
  account_status: "active",
  plan: { label: "Pro", status: "active", period_end: "", cancels_at_period_end: false },
};

it.each([
  ["2027-02-01", "Resets Feb 1, 2027"],
  ["", "Daily free allowance: $0.25"],
  ["2027-02-30", "Daily free allowance: $0.25"],
])("under the figures, a plan that ends %j tells %j", async (periodEnd, told) => {
  const plan = { ...usage.plan, period_end: periodEnd } as UsageReport["plan"];
  const button = createElement(UsageButton, { usage: { ...usage, plan }, onSettings: () => {} });
  render(createElement(I18nProvider, { lang: "en" }, button));
  await userEvent.click(screen.getByRole("button", { name: "Usage limits" }));
  expect(document.querySelector(".usage-popover-sub")?.textContent).toBe(told);
});

import { screen } from "@testing-library/react";
import { createElement } from "react";
import { expect, it } from "vitest";
import type { UsageReport } from "../../backend/account";
import { renderInEnglish } from "../../ui/testing/render";
import { TopBar } from "./TopBar";

const PRO = { label: "Pro", status: "active", period_end: "", cancels_at_period_end: false };
const usage: UsageReport = {
  balance_micros: 1_500_000,
  spent_this_month_micros: 0,
  free_daily_micros: 0,
  account_status: "active",
  plan: PRO,
};

it.each<[string, UsageReport | null, string, boolean]>([
  ["a plan", usage, "$1.50 left· Pro", false],
  ["a plan past due", { ...usage, plan: { ...PRO, status: "past_due" } }, "$1.50 left· Pro", true],
  ["the free tier", { ...usage, plan: null }, "$1.50 left", false],
  ["no report", null, "Usage unavailable", false],
])("shows the balance badge for %s", (_, report, text, warn) => {
  const nothing = () => {};
  renderInEnglish(
    createElement(TopBar, {
      sidebarOpen: true,
      project: "/home/me/app",
      section: "chat",
      workspaceMode: "coding",
      sessionTitle: "Notes",
      planOn: false,
      usage: report,
      inspectorOpen: false,
      inspectorTab: "source",
      busy: false,
      onToggleSidebar: nothing,
      onNewChat: nothing,
      onPlan: nothing,
      onToggleInspector: nothing,
      onSettings: nothing,
    }),
  );
  const badge = screen.getByTitle("Settings and account");
  expect([badge.textContent, badge.classList.contains("badge-warn")]).toEqual([text, warn]);
});

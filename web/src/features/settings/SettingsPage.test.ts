import { act } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import type { UsageReport } from "../../backend/account";
import { DEFAULT_UI_PREFS } from "../../backend/localStore";
import { installFakeBridge } from "../../backend/testing/fakeBridge";
import type { Language } from "../../i18n/languages";
import { click, fill, show, texts, valueIn } from "../../ui/testing/page";
import { memoryState } from "../../workspace/memory/testing/memoryState";
import { SettingsPage, type SettingsPageProps } from "./SettingsPage";

async function open(props: Partial<SettingsPageProps>, lang?: Language) {
  const bridge = installFakeBridge();
  const spies = { onMemory: vi.fn(), onModel: vi.fn() };
  const unused = () => {};
  const update = await act(async () =>
    show<SettingsPageProps>(
      SettingsPage,
      {
        version: "1.2.3",
        updater: { state: { phase: "idle" }, check: async () => {} },
        agentDir: null,
        webUrl: "https://q.example/",
        usage: null,
        project: null,
        git: null,
        projectFilesCount: 0,
        memory: null,
        models: [],
        model: undefined,
        mode: "ask",
        thinkingLevel: "off",
        thinkingLevels: [],
        theme: "light",
        uiPrefs: DEFAULT_UI_PREFS,
        onTheme: unused,
        onUiPrefs: unused,
        onLanguage: unused,
        onMode: unused,
        onThinkingLevel: unused,
        onOpenMemory: unused,
        onProvidersChanged: unused,
        onSignOut: unused,
        onClose: unused,
        ...spies,
        ...props,
      },
      lang,
    ),
  );
  return { ...spies, bridge, update };
}

describe("SettingsPage", () => {
  it("filters the navigation without leaving the page", async () => {
    await open({});
    fill("Search settings…", " MEMO");
    expect(texts("nav p, nav button, h1")).toEqual(["Management", "Memory", "Appearance"]);
  });

  it.each([
    ["en", "ctrl k", ["Search"]],
    ["en", "read-only", ["Plan"]],
    ["tr", "ileri", ["İleri"]],
    ["tr", "SHIFT", ["Plan"]],
  ] as const)("in %s finds the shortcuts for %j", async (lang, query, names) => {
    await open({ initialTab: "shortcuts" }, lang);
    // The navigation has a field of the same name.
    document.querySelector(".settings-content input")?.setAttribute("aria-label", "shortcut query");
    fill("shortcut query", query);
    expect(texts(".settings-row-title").slice(1)).toEqual(names);
  });

  describe("profile", () => {
    const free: UsageReport = {
      balance_micros: 1_500_000,
      spent_this_month_micros: 12_500,
      free_daily_micros: 250_000,
      account_status: "active",
      plan: null,
    };
    const pro = { label: "Pro", status: "active", period_end: "2030-03-04T12:00", cancels_at_period_end: false };

    it.each([
      [null, "Free plan: $0.25 every day, plus the free model"],
      [{ ...pro, label: "" }, "Free plan: $0.25 every day, plus the free model"],
      [pro, "Pro, renews Mar 4, 2030"],
      [{ ...pro, cancels_at_period_end: true }, "Pro, ends Mar 4, 2030"],
      [{ ...pro, period_end: "2030-02-30" }, "Pro"],
    ])("tells of the plan %j", async (plan, text) => {
      await open({ initialTab: "profile", usage: { ...free, plan } });
      expect(texts("dd, .note")).toEqual(["$1.50", "$0.0125", text]);
    });

    it("warns of a failed payment and a suspension at once", async () => {
      const usage = { ...free, account_status: "closed", plan: { ...pro, status: "past_due" } };
      await open({ initialTab: "profile", usage });
      expect(texts(".note-warning, .note-error")).toHaveLength(2);
    });

    it.each([
      ["en", "Manage plan", "https://q.example/dashboard/billing"],
      ["de", "Tarif verwalten", "https://q.example/de/dashboard/billing"],
    ] as const)("opens the billing page in %s, even without a usage report", async (lang, button, url) => {
      const { bridge } = await open({ initialTab: "profile" }, lang);
      await click(button);
      expect(bridge.argsOf("open_external")).toEqual([{ url }]);
    });
  });

  it("follows an update's download and allows no check meanwhile", async () => {
    const { update } = await open({ initialTab: "general" });
    update({ updater: { state: { phase: "downloading", version: "2.0.0", percent: 42 }, check: async () => {} } });
    expect(texts("[role=status], .btn:disabled")).toEqual(["Downloading the update… 42%", "Check for updates"]);
  });

  it("tells two providers' models of one id apart, and shows a thinking level that is not on offer", async () => {
    const models = ["quorvel", "openrouter"].map((provider) => ({ provider, id: "m", name: `M at ${provider}` }));
    const { onModel } = await open({ initialTab: "models", models, model: models[1], thinkingLevel: "max" });
    expect(texts("[aria-pressed=true] .settings-row-title")).toEqual(["M at openrouter"]);
    expect(texts("option")).toEqual(["Off", "Low", "Medium", "High", "Extra high", "Max"]);
    expect(valueIn("Thinking effort")).toBe("max");
    await click(/^M at quorvel/);
    expect(onModel.mock.calls).toEqual([[models[0]]]);
    fill("Filter models…", "nothing");
    expect(texts(".settings-line")).toEqual(["Own keys could not be read.", "No models match your filter."]);
  });

  it("counts and clears memory, and offers the workspace only while a folder is open", async () => {
    const entries = [{ id: "a", text: "A" }];
    const workspace = { id: "w", root: "/shop", entries };
    const memory = memoryState({
      settings: { enabled: false },
      global: { entries },
      workspace,
      workspaces: [workspace],
    });
    const { onMemory, update } = await open({ initialTab: "memory", memory });
    expect(texts("[role=switch][aria-checked=true]:disabled")).toHaveLength(3);
    expect(texts(".settings-row-text p").at(-1)).toBe("All workspaces: 2 notes in 1 workspaces");
    await click("Delete");
    await click("Click again to confirm");
    update({ project: "/shop" });
    await click("Delete", { nth: 2 });
    await click("Delete");
    await click("Click again to confirm");
    expect(onMemory.mock.calls).toEqual([
      ["clear", { scope: "global" }],
      ["clear", { scope: "workspace", root: "/shop" }],
    ]);
  });
});

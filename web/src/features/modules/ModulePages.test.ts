import { screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { defaultAutomations } from "../../backend/catalog";
import { click, fill, show, texts, valueIn } from "../../ui/testing/page";
import { automationFromDraft, EMPTY_AUTOMATION_DRAFT, siteFromDraft } from "./drafts";
import { ModulePages, type ModulePagesProps } from "./ModulePages";

function open(props: Partial<ModulePagesProps>) {
  const spies = { onStartPrompt: vi.fn(), onSaveAutomations: vi.fn(), onSaveSites: vi.fn() };
  const unused = () => {};
  const update = show<ModulePagesProps>(ModulePages, {
    section: "projects",
    project: "/code/shop",
    git: { branch: "main", dirty: 2 },
    recent: ["/code/blog", "/code/shop"],
    sessions: [],
    planOn: false,
    busy: false,
    sites: [],
    automations: defaultAutomations,
    capabilities: undefined,
    commands: [],
    onOpenFolder: unused,
    onSelectProject: unused,
    onOpenSession: unused,
    onRunCommand: unused,
    onTogglePlan: unused,
    ...spies,
    ...props,
  });
  return { ...spies, update };
}

describe("drafts", () => {
  it.each([
    ["", " localhost:5173 ", { name: "localhost:5173", url: "http://localhost:5173" }],
    [" Docs ", "https://a.example/b", { name: "Docs", url: "https://a.example/b" }],
    ["", "HTTP://a.example", { name: "HTTP://a.example", url: "HTTP://a.example" }],
    ["", "file:///etc", { name: "file:///etc", url: "http://file:///etc" }],
    ["Nowhere", "  ", undefined],
  ])("makes a site of the name %j and the address %j", (name, address, site) => {
    expect(siteFromDraft({ name, address }, 7)).toEqual(site && { id: "site-7", kind: "Custom", ...site });
  });

  it("describes an automation by the first 120 characters of its prompt, an emoji counting as one", () => {
    const prompt = `${"a".repeat(119)}😀${"b".repeat(80)}`;
    const automation = automationFromDraft({ ...EMPTY_AUTOMATION_DRAFT, name: " Lint ", prompt: ` ${prompt}\n` }, 7);
    const description = `${"a".repeat(119)}😀`;
    expect(automation).toEqual({ id: "auto-7", name: "Lint", description, prompt, mode: "coding" });
  });
});

describe("ModulePages", () => {
  it("lists the current folder first, alone with its branch and three sessions", () => {
    const sessions = ["", "Two", "Three", "Four"].map((title) => ({ path: title, id: "", title, modified_ms: 0 }));
    open({ sessions });
    expect(texts("h3, .branch-pill, .module-session .truncate")).toEqual([
      "shop",
      "main",
      "Untitled chat",
      "Two",
      "Three",
      "blog",
    ]);
  });

  it("keeps an automation's fields through a refusal, Cancel and another page, and only its mode after saving", async () => {
    const { update, onSaveAutomations } = open({ section: "automations" });
    await click("New automation");
    fill("Workflow name…", "Lint");
    fill("Modes", "cowork");
    await click("Save");
    await click("Cancel");
    update({ section: "sites" });
    update({ section: "automations" });
    await click("New automation");
    fill(/^Instruction/, "run lint");
    await click("Save");
    expect(onSaveAutomations.mock.calls).toEqual([
      [[expect.objectContaining({ name: "Lint", mode: "cowork" }), ...defaultAutomations]],
    ]);

    await click("New automation");
    expect(["Workflow name…", /^Instruction/, "Modes"].map(valueIn)).toEqual(["", "", "cowork"]);
  });

  it.each([
    [0, false],
    [2, true],
  ])("runs automation %i with cowork %s, and stamps it alone", async (nth, cowork) => {
    const { onStartPrompt, onSaveAutomations } = open({ section: "automations" });
    await click("Run now", { nth });
    expect(onStartPrompt.mock.calls).toEqual([[defaultAutomations[nth]?.prompt, { cowork }]]);
    const stamped = defaultAutomations.map((one, at) => (at === nth ? { ...one, lastRunAt: expect.any(Number) } : one));
    expect(onSaveAutomations.mock.calls).toEqual([[stamped]]);
  });

  it.each(["discussion", "extensions"] as const)(
    "starts nothing from the %s page while the agent is busy",
    (section) => {
      open({ section, busy: true });
      if (section === "discussion") fill("Discussion", "Why?");
      expect(texts("button:enabled")).toEqual([]);
    },
  );

  it("shows what the agent has loaded, or that none is running", () => {
    const { update } = open({ section: "extensions", commands: [{ name: "review", source: "skill" }] });
    expect(texts("h3")).toEqual([]);
    screen.getByText(/^The agent is not running/);
    update({
      capabilities: {
        platform: "win32",
        shell: "powershell",
        tools: [{ name: "read", description: "", active: false, source: "" }],
        mcp: [
          { name: "db", tools: 4, status: "connected" },
          { name: "web", tools: 2, status: "connecting" },
        ],
      },
    });
    screen.getByText("Command tool: PowerShell on win32");
    expect(texts(".module-card")).toEqual(["readoff", "db4 tools", "webconnecting", "/reviewskill"]);
    expect(texts(".module-pill-ok")).toEqual(["4 tools"]);
  });
});

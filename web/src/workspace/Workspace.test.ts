import { describe, expect, it, vi } from "vitest";
import { STORAGE_KEYS } from "../backend/localStore";
import type { JsonObject } from "../base/read";
import { currentBrowserEntry } from "./browser/browserHistory";
import { nextFrame, openWorkspace, until } from "./testing/openWorkspace";

const press = (key: string) =>
  window.dispatchEvent(new KeyboardEvent("keydown", { key, ctrlKey: true, cancelable: true }));

describe("moving around", () => {
  it("keeps the last thirty places, and forgets those ahead when one is chosen", () => {
    const { history, layout } = openWorkspace().workspace;
    for (let step = 0; step < 40; step++) history.selectSection(step % 2 ? "sites" : "memory");
    let steps = 0;
    for (; history.get().canBack; steps++) press("[");
    expect([steps, layout.get().section]).toEqual([29, "memory"]);
    press("]");
    history.selectSection("sites");
    expect(history.get()).toEqual({ canBack: true, canForward: false });
    history.back();
    expect(history.get().canBack).toBe(false);
  });

  it("toggles the overlays by their shortcuts for as long as it is open", () => {
    const { workspace, close } = openWorkspace();
    const { layout } = workspace;
    layout.openSettingsOn("memory");
    expect([press("K"), press("x")]).toEqual([false, true]);
    expect(layout.get()).toMatchObject({ searchOpen: true, settingsOpen: false });
    expect([press("k"), press(",")]).toEqual([false, false]);
    expect(layout.get()).toMatchObject({ searchOpen: false, settingsOpen: true, settingsTab: "memory" });
    press("[");
    expect(layout.get().settingsOpen).toBe(false);
    close();
    expect(press("k")).toBe(true);
  });
});

describe("the browser", () => {
  it("serves a file anew on the way back, and stays on its page when something is refused", async () => {
    let port = 0;
    const { workspace, bridge } = openWorkspace({
      preview_file: ({ path }) => ({ url: `http://127.0.0.1:${++port}/`, path: `/p/${path}` }),
    });
    const { browser, inspector } = workspace;
    const page = () => currentBrowserEntry(browser.get().nav);
    await browser.navigate("a.html?x");
    await browser.navigate(" localhost:5173 ");
    await browser.navigate("localhost:1420");
    expect(inspector.get()).toMatchObject({ open: true, tab: "browser" });
    expect([page()?.label, browser.get().error]).toEqual(["localhost:5173", expect.stringContaining("the app itself")]);

    await browser.back();
    expect([page(), browser.get().error]).toEqual([
      { url: "http://127.0.0.1:2/", label: "a.html", file: "/p/a.html" },
      null,
    ]);
    await browser.forward();
    bridge.commands.preview_file = () => Promise.reject("gone");
    await browser.back();
    expect(browser.get()).toMatchObject({ nav: { index: 1 }, busy: false, error: "Could not open the page: gone" });
  });

  it("follows only the visible agent's successful results", async () => {
    const { workspace, newChat, otherProject, emit, bridge } = openWorkspace();
    const background = await newChat();
    const visible = await newChat(otherProject);
    const details = { kind: "browser_open", path: "a.html", url: "https://example.com" };
    const record = { type: "tool_execution_end", toolName: "browser_open", result: { details } };
    emit(background, record);
    emit(visible, { ...record, isError: true });
    expect(workspace.inspector.get().open).toBe(false);
    emit(visible, record);
    expect(bridge.argsOf("preview_file")).toEqual([{ path: "a.html", cwd: otherProject }]);
  });
});

describe("memory", () => {
  const answerFor = (root: string, fields: JsonObject = {}) =>
    JSON.stringify({ ok: true, state: { global: {}, workspace: { root } }, ...fields });

  it("imports the old notes once, also when the screen is set up twice", async () => {
    localStorage.setItem(STORAGE_KEYS.legacyNotes, JSON.stringify([{ id: "n", title: "A", body: "b" }]));
    const { workspace, bridge, close } = openWorkspace({ memory: () => answerFor("/", { added: 1 }) });
    close();
    const closeAgain = workspace.open();
    await until(() => workspace.memory.get().migrated === 1);
    closeAgain();
    expect(bridge.argsOf("memory").filter(({ verb }) => verb === "import")).toMatchObject([
      { payload: '{"notes":["A: b"]}' },
    ]);
    expect(localStorage.getItem(STORAGE_KEYS.legacyNotes)).toBeNull();
  });

  it("never shows the notes of a folder that was left, and keeps its state through a failure", async () => {
    const waiting: (() => void)[] = [];
    const { workspace, bridge } = openWorkspace({
      memory: ({ payload }) =>
        new Promise((resolve) => waiting.push(() => resolve(answerFor(JSON.parse(String(payload)).cwd)))),
    });
    for (const folder of ["/a", "/b"]) {
      workspace.folder.enter(folder);
      await nextFrame();
    }
    for (const answer of waiting.reverse()) answer();
    await nextFrame();
    bridge.commands.memory = () => Promise.reject("no answer");
    workspace.layout.showSection("memory");
    await nextFrame();
    expect(workspace.memory.get()).toMatchObject({ failed: true, memory: { workspace: { root: "/b" } } });
  });
});

describe("the account", () => {
  it("refreshes its figures every 90 seconds, and leaves when told that the user is signed out", async () => {
    vi.useFakeTimers();
    const answers = [{ balance_micros: 5 }, { error: { code: "down" } }, { error: { code: "not_signed_in" } }];
    const { workspace, onSignedOut } = openWorkspace({ usage: () => JSON.stringify(answers.shift()) });
    await vi.advanceTimersByTimeAsync(89_000);
    expect(workspace.account.get().usage?.balance_micros).toBe(5);
    await vi.advanceTimersByTimeAsync(1000);
    expect([workspace.account.get().usage, onSignedOut.mock.calls]).toEqual([null, []]);
    await vi.advanceTimersByTimeAsync(90_000);
    expect(onSignedOut).toHaveBeenCalledOnce();
  });

  it("stops the agents before signing out, and passes a failure on", async () => {
    const { workspace, newChat, bridge, onSignedOut } = openWorkspace({ sign_out: () => Promise.reject("locked") });
    await newChat();
    await workspace.account.signOut();
    expect(bridge.calls.slice(-2).map(({ name }) => name)).toEqual(["agent_stop", "sign_out"]);
    expect(onSignedOut.mock.calls).toEqual([["locked"]]);
  });
});

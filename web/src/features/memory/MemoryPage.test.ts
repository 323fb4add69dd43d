import { act, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { click, fill, show, texts, valueIn } from "../../ui/testing/page";
import type { MemoryAction } from "../../workspace/memory/Memory";
import type { MemoryResult } from "../../workspace/memory/memoryResult";
import { memoryState } from "../../workspace/memory/testing/memoryState";
import { MemoryPage, type MemoryPageProps } from "./MemoryPage";

const ADD_FIELD = /^Write something/;
const SUCCESS: MemoryResult = { ok: true, state: memoryState() };

const here = {
  id: "w1",
  root: "/real/shop",
  entries: [
    { id: "a", kind: "lesson", text: "Old", updatedAt: 1 },
    { id: "b", text: "New", updatedAt: 2 },
  ],
};
const elsewhere = { id: "w2", root: "/blog", entries: [{ id: "c", kind: "overview", text: "A blog" }] };

function open(props: Partial<MemoryPageProps> = {}) {
  const onAction = vi.fn<MemoryAction>(async () => SUCCESS);
  const update = show(MemoryPage, {
    memory: memoryState({ workspace: here, workspaces: [here, elsewhere] }),
    failed: false,
    project: "/link/shop",
    migrated: 0,
    onAction,
    onOpenSettings: () => {},
    onOpenProject: () => {},
    ...props,
  });
  return { onAction, update };
}

/** Makes the next action wait. The answered function ends it with success. */
function holdNext(onAction: ReturnType<typeof open>["onAction"]) {
  let answer = (_: MemoryResult) => {};
  onAction.mockReturnValueOnce(new Promise((resolve) => (answer = resolve)));
  return () => act(async () => answer(SUCCESS));
}

afterEach(() => void vi.useRealTimers());

describe("MemoryPage", () => {
  it("keeps a refused note in its field, and shows why until something succeeds", async () => {
    const { onAction } = open();
    onAction.mockResolvedValueOnce({ ok: false, error: "full" }).mockResolvedValueOnce({ ok: false, error: "odd" });
    fill(ADD_FIELD, " Use tabs ");
    fill("Note", "convention");
    await click("Add note");
    expect(texts("[role=alert]")).toEqual(["This memory is full (60 notes). Delete one first."]);
    await click("Add note");
    expect(texts("[role=alert]")).toEqual(["memory.error.odd"]);
    await click("Add note");

    const payload = { scope: "workspace", root: "/real/shop", text: " Use tabs ", kind: "convention" };
    expect(onAction).toHaveBeenNthCalledWith(3, "add", payload);
    expect([texts("[role=alert]"), valueIn(ADD_FIELD), valueIn("Note")]).toEqual([[], "", "convention"]);
  });

  it("neither adds twice nor drops what was typed while the CLI is slow", async () => {
    const { onAction } = open();
    const finishAdding = holdNext(onAction);
    fill(ADD_FIELD, "First");
    await click("Add note");
    await click("Add note");
    fill(ADD_FIELD, "Second");
    await finishAdding();
    expect([onAction.mock.calls.length, valueIn(ADD_FIELD)]).toEqual([1, "Second"]);

    const finishSaving = holdNext(onAction);
    await click("Edit");
    await click("Save");
    fill("Edit", "Newer");
    await finishSaving();
    expect(valueIn("Edit")).toBe("Newer");
  });

  it("keeps a draft on the tab it was written on, and adds it there", async () => {
    const { onAction } = open();
    const draft = () => [valueIn(ADD_FIELD), valueIn("Note")];
    fill(ADD_FIELD, "Tabs in this shop");
    fill("Note", "convention");
    await click(/^Global/, { role: "tab" });
    expect(draft()).toEqual(["", "note"]);
    fill(ADD_FIELD, "I write British English");
    const finishAdding = holdNext(onAction);
    await click("Add note");
    await click(/^This workspace/, { role: "tab" });
    await finishAdding();
    expect(draft()).toEqual(["Tabs in this shop", "convention"]);
    await click("Add note");
    await click(/^Global/, { role: "tab" });
    expect(draft()).toEqual(["", "note"]);

    expect(onAction.mock.calls).toEqual([
      ["add", { scope: "global", root: "/real/shop", text: "I write British English", kind: "note" }],
      ["add", { scope: "workspace", root: "/real/shop", text: "Tabs in this shop", kind: "convention" }],
    ]);
  });

  it("stays in a failed edit, and hands the focus back when it is cancelled", async () => {
    const { onAction } = open();
    onAction.mockResolvedValue({ ok: false, error: "secret" });
    await click("Edit");
    expect(document.activeElement).toBe(screen.getByLabelText("Edit"));
    fill("Edit", "token: 1");
    await click("Save");
    expect(onAction).toHaveBeenCalledWith("update", {
      scope: "workspace",
      root: "/real/shop",
      id: "b",
      text: "token: 1",
    });
    expect(valueIn("Edit")).toBe("token: 1");

    await click("Cancel");
    expect(document.activeElement?.textContent).toBe("Edit");
    await click("Edit");
    expect(valueIn("Edit")).toBe("New");
  });

  it("arms each note's deletion for its own 3.5 seconds", async () => {
    vi.useFakeTimers();
    const { onAction } = open();
    await click("Delete");
    act(() => void vi.advanceTimersByTime(2000));
    await click("Delete");
    expect(texts(".btn-danger")).toHaveLength(2);
    act(() => void vi.advanceTimersByTime(1500));
    await click("Click again to delete");
    await click("Delete");
    expect(onAction.mock.calls).toEqual([["remove", { scope: "workspace", root: "/real/shop", id: "a" }]]);
  });

  it("files the changes made on another workspace's card under that workspace", async () => {
    const { onAction } = open();
    await click("Workspaces 2", { role: "tab" });
    expect(texts(".memory-text")).toEqual(["New", "Old"]);
    await click("/blog");
    fill("Search notes…", "BLOG ");
    expect(texts(".memory-text, .module-empty")).toEqual(["No notes match.", "A blog"]);
    await click("Delete");
    await click("Click again to delete");
    await click("Forget", { nth: 1 });
    await click(/^Click again to forget/);
    expect(onAction.mock.calls).toEqual([
      ["remove", { scope: "workspace", root: "/blog", id: "c" }],
      ["delete_workspace", { root: "/blog" }],
    ]);
  });

  it.each([
    [{ enabled: false, learn: false, workspace: false }, /^This/, ["Memory is off"]],
    [{ learn: false, global: false, workspace: false }, /^This/, ["Learning is off", "Workspace memory is off"]],
    [{ global: false, workspace: false }, /^Global/, ["Global memory is off"]],
    [{ global: false, workspace: false }, /^Workspaces/, []],
  ])("with %j warns on the tab %s of %j", async (settings, tab, warnings) => {
    open({ memory: memoryState({ settings }) });
    await click(tab, { role: "tab" });
    expect(texts(".note-warning").map((text) => text.split(":")[0])).toEqual(warnings);
  });

  it("goes from loading through unavailable to the global notes when no folder is open", async () => {
    const { update } = open({ memory: null, project: null });
    expect(texts(".module-empty")).toEqual(["Loading memory…"]);
    update({ failed: true });
    expect(texts(".module-empty, [role=tab]")).toEqual(["Memory is not available right now."]);
    update({ failed: true, memory: memoryState() });
    expect(texts("[aria-selected=true]")).toEqual(["Global 0"]);
    await click("This workspace 0", { role: "tab" });
    expect(texts("form, .module-empty")).toEqual(["Open a folder to see what Quorvel remembers about it."]);
  });
});

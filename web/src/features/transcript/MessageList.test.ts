import { act, cleanup, fireEvent, screen } from "@testing-library/react";
import { createElement } from "react";
import { expect, it, onTestFinished, vi } from "vitest";
import type { AgentDialog, ChatItem } from "../../chat/state";
import { assistant, PERMISSION, QUESTION, tool, user } from "../../chat/testing/builders";
import * as turns from "../../chat/turns";
import { renderInEnglish } from "../../ui/testing/render";
import { MessageList, type MessageListProps } from "./MessageList";

function show(items: ChatItem[], given: Partial<MessageListProps> = {}) {
  const props: MessageListProps = {
    workspaceMode: "coding",
    items,
    running: false,
    project: "/project",
    recent: [],
    sessions: [],
    scrollSignal: 0,
    canBranch: true,
    dialogs: [],
    shell: "bash",
    onBranch: vi.fn(),
    onAtBottomChange: vi.fn(),
    onOpenFolder: vi.fn(),
    onPickRecent: vi.fn(),
    onUsePrompt: vi.fn(),
    onInspect: vi.fn(),
    onReuseText: vi.fn(),
    onAnswer: vi.fn(),
    onOpenBrowser: vi.fn(),
    onStopShell: vi.fn(),
    ...given,
  };
  const { rerender } = renderInEnglish(createElement(MessageList, props));
  const update = (changes: Partial<MessageListProps>) => rerender(createElement(MessageList, { ...props, ...changes }));
  return { ...props, update };
}

const texts = (selector: string) => Array.from(document.querySelectorAll(selector), (node) => node.textContent);
const rowsWith = (selector: string) =>
  Array.from(document.querySelectorAll<HTMLElement>(`.msg:has(${selector})`), (row) => row.dataset.id);
const press = (name: string | RegExp) => fireEvent.click(screen.getByRole("button", { name }));
const write = (path: string) => tool(`t-${path}`, "write", { args: { path, content: "line" } });
const compaction = (status: "running" | "done"): ChatItem => ({
  kind: "compaction",
  id: "c",
  status,
  reason: "manual",
});

it("gives actions and the change card to the last visible answer of a turn, and cards only while idle", () => {
  const review = assistant("r", [tool("m", "memory")], { review: true });
  const items = [
    user("u1"),
    assistant("a1", ["First", write("a")]),
    compaction("done"),
    assistant("a2", ["Second"]),
    review,
    user("u2"),
  ];
  const { update } = show([...items, assistant("a3", ["Third"])]);
  expect([rowsWith(".msg-actions"), rowsWith(".artifact-card")]).toEqual([["a2", "a3"], ["a2"]]);
  update({ items: [...items, assistant("a3", ["Third"], { streaming: true })], running: true });
  expect([rowsWith(".msg-actions"), rowsWith(".artifact-card"), texts(".working")]).toEqual([
    ["a2"],
    [],
    ["Thinking…"],
  ]);
  update({ items: [compaction("running")], running: true });
  expect(texts(".working")).toEqual([]);
});

it("passes an answer's actions on", () => {
  const blocks = [..."abcd"].map(write);
  const list = show([assistant("a", ["One", ...blocks, write("site/e.html"), "Two"])]);
  press("Send to composer");
  press("Create a new branch from here");
  press("Review");
  press("Show 2 more files");
  press(/^d \+1/);
  press("More actions");
  expect(list.onReuseText).toHaveBeenCalledWith("One\n\nTwo");
  expect(list.onBranch).toHaveBeenCalledWith("a");
  expect(vi.mocked(list.onInspect).mock.calls).toEqual([
    ["source", ""],
    ["source", "t-d"],
    ["activity", ""],
  ]);
  press("Ran 5 tools");
  press("Open in app");
  expect(list.onOpenBrowser).toHaveBeenCalledWith("site/e.html");
  press("Helpful");
  press("Not helpful");
  expect(screen.getByRole("button", { pressed: true }).title).toBe("Not helpful");
});

it("does not give the thumb of an answer that a branch has cut off to a new answer of the same id", () => {
  const { update } = show([user("i1"), assistant("i2", ["Old"])]);
  press("Helpful");
  update({ items: [user("h1")] });
  update({ items: [user("h1"), assistant("i2", ["New"])] });
  expect(screen.queryByRole("button", { pressed: true })).toBeNull();
});

it("takes the scroll button along when it goes away", () => {
  const { onAtBottomChange } = show([user("u")]);
  vi.mocked(onAtBottomChange).mockClear();
  cleanup();
  expect(onAtBottomChange).toHaveBeenCalledWith(true);
});

it("keeps a timeline open and counting while it is active, then folds it", () => {
  vi.useFakeTimers();
  onTestFinished(() => void vi.useRealTimers());
  const { update } = show([
    assistant("a", [tool("t1"), tool("t2", "grep", { status: "running", args: { pattern: "x".repeat(49) } })]),
  ]);
  expect(texts(".timeline-toggle, .timeline-row")).toEqual(["Running", "Read file", `grep${"x".repeat(47)}…`]);
  act(() => vi.advanceTimersByTime(2000));
  expect(texts(".timeline-toggle")).toEqual(["Running · 2s"]);
  update({ items: [assistant("a", [tool("t1"), tool("t2", "grep", { status: "error" })])] });
  expect(texts(".timeline-toggle, .timeline-row")).toEqual(["Ran 2 tools, 1 failed"]);
});

it.each([
  [tool("t", "bash", { status: "error", output: "no\nCommand exited with code 2\n" }), ".terminal-state", ["exit 2"]],
  [tool("t", "bash", { status: "error", output: "Command exited with code 2\nmore" }), ".terminal-state", ["failed"]],
  [
    tool("t", "powershell", { args: { command: "dir" }, output: "a" }),
    ".terminal-state, .terminal-body",
    ["exit 0", "PS> dir\na"],
  ],
  [
    tool("t", "edit", { diff: "--- a\n+++ a\n@@ -1 +1 @@\n--- old\n+new" }),
    ".diff-del, .diff-add",
    ["--- old\n", "+new\n"],
  ],
  [
    tool("t", "todowrite", { args: { todos: [{ content: "Do", status: "pending", priority: "low" }] } }),
    ".todo-content",
    ["Do"],
  ],
  [tool("t", "todowrite", { args: { todos: [{}] }, output: " " }), ".tool-output", ["(no output)"]],
])("shows the detail of a step (%#)", (step, selector, expected) => {
  show([assistant("a", [step])]);
  press(/^Ran 1/);
  fireEvent.click(screen.getByRole("button", { expanded: false }));
  expect(texts(selector)).toEqual(expected);
});

const turnsOf = (count: number) =>
  Array.from({ length: count }, (_, n) => [
    user(`u${n}`),
    assistant(`a${n}`, [tool(`call${n}`)]),
    assistant(`b${n}`, ["Done"]),
  ]).flat();

it("puts a dialog under its step or its parent's, and never where it cannot be seen", () => {
  const dialog = (id: string, fields: Partial<AgentDialog>): AgentDialog => ({
    id,
    method: "select",
    title: id,
    ...fields,
  });
  const dialogs = [
    dialog("own", { permission: { ...PERMISSION, toolCallId: "call98" } }),
    dialog("child", { question: { ...QUESTION, parentToolCallId: "call99" } }),
    dialog("far above", { question: { ...QUESTION, toolCallId: "call0", header: "Far" } }),
    dialog("plain", {}),
  ];
  show(turnsOf(100), { dialogs });
  expect(rowsWith(".question-card")).toEqual(["b98", "b99"]);
  expect(texts(".messages-inner > .question-stack .question-head strong")).toEqual(["Far", "plain"]);
});

it("renders the end of a long conversation only, and for a delta only the growing message", () => {
  const items = [...turnsOf(700), user("last")];
  const { update } = show([...items, assistant("live", ["Hel"], { streaming: true })], { running: true });
  expect(texts(".msg").length).toBeLessThan(40);
  const rendered = vi.spyOn(turns, "splitSegments");
  const grown = assistant("live", ["Hello"], { streaming: true });
  update({ items: [...items, grown] });
  expect(new Set(rendered.mock.calls.map(([blocks]) => blocks))).toEqual(new Set([grown.blocks]));
  update({ items: turnsOf(1) });
  expect(rowsWith("*")).toEqual(["u0", "b0"]);
});

it("keeps a text in the page when a tool call turns it from the answer into a part of the activity", () => {
  const first = assistant("a", [tool("t1")]);
  const { update } = show([first, assistant("b", ["Next I will"], { streaming: true })]);
  const paragraph = screen.getByText("Next I will");
  update({ items: [first, assistant("b", ["Next I will", tool("t2")]), assistant("c", ["Done"])] });
  expect(screen.getByText("Next I will")).toBe(paragraph);
  expect(texts(".timeline-toggle, .md")).toEqual(["Ran 1 tools", "Next I will", "Ran 1 tools", "Done"]);
});

it("welcomes an empty conversation, with starters in cowork mode", () => {
  const { update, onUsePrompt } = show([]);
  expect(texts(".welcome-title, .cowork-card")).toEqual(["What should we work on?"]);
  update({ workspaceMode: "cowork" });
  press(/^Draft a launch brief/);
  expect(onUsePrompt).toHaveBeenCalledWith(expect.stringContaining("concise launch brief"));
});

it("reads each note that comes out once, an error as an alert and any other as a status, and none it was shown with", () => {
  const notice = (id: string, level: "info" | "warning" | "error", text: string): ChatItem => ({
    kind: "notice",
    id,
    level,
    text,
  });
  const heard = () => [texts(".sr-only-text[role=alert] p"), texts(".sr-only-text[role=status] p")];
  const before = [user("u1"), notice("n0", "error", "Could not rename the session: gone")];
  const { update } = show(before);
  expect(heard()).toEqual([[], []]);

  const failed = [...before, assistant("a1", ["Half"], { error: "It broke" }), notice("n1", "info", "Wait.")];
  update({ items: failed });
  expect(heard()).toEqual([["Something went wrong: It broke"], ["Wait."]]);
  update({ items: [...failed] });
  expect(heard()).toEqual([["Something went wrong: It broke"], ["Wait."]]);
  update({ items: [...failed, assistant("a2", ["Stop"], { aborted: true })] });
  expect(heard()).toEqual([[], ["Stopped."]]);
  expect(texts(".note-error .note-text")).toEqual([
    "Could not rename the session: gone",
    "Something went wrong: It broke",
  ]);

  cleanup();
  show(failed);
  expect(heard()).toEqual([[], []]);
});

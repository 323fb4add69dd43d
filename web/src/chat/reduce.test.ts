import { describe, expect, it } from "vitest";
import type { AgentRecord } from "../agent/protocol";
import { COWORK_PREFIX } from "./cowork";
import { loadHistory } from "./history";
import { reduceChat } from "./reduce";
import { type ChatAction, type ChatState, emptyChat } from "./state";
import {
  ASSISTANT_START,
  assistantEnd,
  PERMISSION,
  play,
  QUESTION,
  setStatus,
  streamEvent,
  uiRequest,
} from "./testing/builders";

const text = (value: string) => ({ type: "text", text: value });
const call = (id: string) => ({ type: "toolCall", id, name: "edit", arguments: { path: "a.txt" } });
const act = (state: ChatState, ...actions: ChatAction[]) => actions.reduce(reduceChat, state);
const ASK_PERMISSION = [
  setStatus("quorvel-permission", PERMISSION),
  uiRequest("select", { options: ["No", "Always", "Once"] }),
];

describe("messages", () => {
  it("builds a turn from its stream and keeps a tool's progress through the message's end", () => {
    const image = { type: "image", data: "AA==", mimeType: "image/png" };
    const state = play([
      { type: "message_start", message: { role: "user", content: [text(`${COWORK_PREFIX}go`), image] } },
      ASSISTANT_START,
      streamEvent("text_delta", 0, { delta: "On " }),
      streamEvent("text_delta", 0, { delta: "it" }),
      streamEvent("toolcall_start", undefined, { id: "t1", toolName: "edit" }),
      { type: "tool_execution_start", toolCallId: "t1", args: { path: "a.txt" } },
      { type: "tool_execution_end", toolCallId: "t1", result: { content: [text("ok")], details: { diff: "+x" } } },
    ]);
    const blocks = [{ text: "On it" }, { id: "t1", args: { path: "a.txt" }, status: "done", output: "ok", diff: "+x" }];
    expect(state.items).toMatchObject([
      { id: "i1", text: "go", images: [image] },
      { id: "i2", streaming: true, blocks },
    ]);
    const ended = play([assistantEnd([text("On it"), call("t1"), { type: "thinking", redacted: true }])], state);
    expect(ended.items[1]).toMatchObject({ streaming: false, blocks });
    expect(ended.items[0]).toBe(state.items[0]);
  });

  it("fills the slots before a delta's own, but ignores a slot that cannot be meant", () => {
    const started = play([ASSISTANT_START]);
    const delta = (slot: number) => play([streamEvent("text_delta", slot, { delta: "x" })], started);
    expect(delta(2).items).toMatchObject([{ blocks: [{ text: "" }, { text: "" }, { text: "x" }] }]);
    expect(delta(1023)).not.toBe(started);
    for (const slot of [-1, 0.5, 1024, 1e9, Infinity]) expect(delta(slot)).toBe(started);
  });

  it("bounds the blocks of a whole message, not only each skip", () => {
    const skips = Array.from({ length: 3000 }, (_, n) => streamEvent("text_delta", 1000 * (n + 1), { delta: "x" }));
    const full = play([ASSISTANT_START, ...skips]);
    const [message] = full.items;
    expect(message?.kind === "assistant" && message.blocks.length).toBe(1001);
    const filled = play([streamEvent("text_delta", 1023, { delta: "x" })], full);
    expect(play([streamEvent("toolcall_start", undefined, { id: "t", toolName: "edit" })], filled)).toBe(filled);
    const parts = Array.from({ length: 5000 }, () => text("x"));
    const [ended] = play([ASSISTANT_START, assistantEnd(parts)]).items;
    expect(ended?.kind === "assistant" && ended.blocks.length).toBe(1024);
  });

  it.each([
    ["only text", [text("noted")], {}, []],
    ["a tool", [text("noted"), call("t1")], {}, [{ review: true, blocks: [{ id: "t1" }] }]],
    ["an error", [text("noted")], { stopReason: "error" }, [{ blocks: [], error: "error" }]],
  ])("hides the words of a memory review that ends with %s", (_, content, fields, expected) => {
    const reviewing = play([
      { type: "entry_appended", entry: { customType: "quorvel-memory-review" } },
      ASSISTANT_START,
    ]);
    expect(play([streamEvent("text_delta", 0, { delta: "x" })], reviewing)).toBe(reviewing);
    expect(play([assistantEnd(content, fields)], reviewing).items).toMatchObject(expected);
  });
});

describe("the end of a run", () => {
  const busy = act(
    play([
      { type: "agent_start" },
      ASSISTANT_START,
      assistantEnd([call("t0"), call("t1"), call("t2")]),
      { type: "tool_execution_end", toolCallId: "t0" },
      { type: "tool_execution_start", toolCallId: "t1" },
      ASSISTANT_START,
      { type: "compaction_start" },
      { type: "queue_update", steering: ["a", 1], followUp: ["b"] },
      ...ASK_PERMISSION,
      uiRequest("confirm", { id: "d2" }),
    ]),
    { type: "shell_start", id: "sh1", command: "sleep 9", excludeFromContext: false },
  );

  it.each<[ChatAction, object[], string]>([
    [{ type: "record", rec: { type: "agent_settled" } }, [{ id: "d2" }], "running"],
    [{ type: "stopped" }, [], "cancelled"],
  ])("leaves nothing of the agent's running: %j", (action, dialogs, shellStatus) => {
    expect(busy.queued).toEqual([
      { kind: "steer", text: "a" },
      { kind: "followUp", text: "b" },
    ]);
    const ended = reduceChat(busy, action);
    expect(ended).toMatchObject({ running: false, compacting: false, queued: [], dialogs });
    expect(ended.items).toMatchObject([
      { blocks: [{ status: "done" }, { status: "error" }, { status: "error" }] },
      { streaming: false },
      { status: "aborted" },
      { status: shellStatus },
    ]);
    expect(reduceChat(ended, action)).toBe(ended);
  });
});

describe("requests to the interface", () => {
  it.each([
    ["permission", PERMISSION, ["No", "Always", "Once"], true],
    ["permission", PERMISSION, ["No", "Once"], false],
    ["permission", { ...PERMISSION, choices: { once: "Once", deny: "No" } }, ["No", "Once"], true],
    ["permission", { ...PERMISSION, choices: { once: "Once", deny: "No", session: 1 } }, ["No", "Once"], false],
    ["question", QUESTION, ["Red", "Blue"], true],
    ["question", QUESTION, ["Blue", "Red"], false],
    ["question", QUESTION, ["Red", "Blue", "Green"], false],
    ["question", { ...QUESTION, index: 3 }, ["Red", "Blue"], false],
    ["question", { ...QUESTION, options: [{ label: "Red" }, { label: " " }] }, ["Red", " "], false],
  ])("gives a waiting %s to the next dialog only when it fits (%#)", (kind, meta, options, fits) => {
    const select = uiRequest("select", { options });
    const { dialogs } = play([setStatus(`quorvel-${kind}`, meta), select, select]);
    expect(dialogs.map((dialog) => kind in dialog)).toEqual([fits, false]);
  });

  it("drops a call's dialogs, and those of its subagent, when the call ends", () => {
    const child = { ...QUESTION, parentToolCallId: "t1" };
    const question = [setStatus("quorvel-question", child), uiRequest("select", { options: ["Red", "Blue"] })];
    const state = play([...ASK_PERMISSION, ...question, uiRequest("input", { id: 7 })]);
    expect(play([{ type: "tool_execution_end", toolCallId: "t1" }], state).dialogs).toMatchObject([{ id: "7" }]);
  });

  it("keeps tasks, capabilities, status texts and widgets apart, and knows which outlive a load", () => {
    const todo = { content: "Test", status: "pending", priority: "low" };
    const state = play([
      setStatus("quorvel-todos", {
        todos: [
          { ...todo, content: " Test " },
          { ...todo, status: "later" },
        ],
      }),
      setStatus("quorvel-todos", "not JSON"),
      setStatus("quorvel-capabilities", { platform: "linux", shell: "zsh", tools: [{ name: "read" }, {}] }),
      setStatus("quorvel-capabilities", {}),
      setStatus("__proto__", "on"),
      setStatus("gone", "on"),
      setStatus("gone", ""),
      uiRequest("setWidget", { widgetKey: "w", widgetLines: ["a", 1], widgetPlacement: "belowEditor" }),
      uiRequest("set_editor_text", { text: "again" }),
      uiRequest("set_editor_text", { text: "again" }),
      { type: "session_info_changed", name: "Named" },
    ]);
    expect(state).toMatchObject({
      todos: [todo],
      capabilities: { shell: "bash", tools: [{ name: "read" }] },
      editorText: { n: 2 },
    });
    expect([...state.status]).toEqual([["__proto__", "on"]]);
    expect([...state.widgets]).toEqual([["w", { lines: ["a"], placement: "below" }]]);
    expect(play([setStatus("quorvel-todos")], state).todos).toEqual([]);
    const { todos, capabilities } = state;
    expect(reduceChat(state, { type: "load", messages: [{}] })).toEqual({
      ...emptyChat(),
      todos,
      capabilities,
      nextId: 2,
    });
    expect(reduceChat(state, { type: "reset" })).toEqual({ ...emptyChat(), capabilities });
  });
});

it("ends a running compaction in place, and adds one that never started", () => {
  const state = play([
    { type: "compaction_start", reason: "manual" },
    { type: "compaction_end", reason: "manual", result: { tokensBefore: 900, estimatedTokensAfter: 100 } },
    { type: "compaction_end", errorMessage: 5 },
  ]);
  expect(state.compacting).toBe(false);
  expect(state.items).toEqual([
    { kind: "compaction", id: "i1", status: "done", reason: "manual", tokensBefore: 900, tokensAfter: 100 },
    { kind: "compaction", id: "i2", status: "failed", reason: "unknown" },
  ]);
});

describe("the user's own command", () => {
  const started = reduceChat(emptyChat(), { type: "shell_start", id: "sh1", command: "yes", excludeFromContext: true });
  const output = (delta: string): AgentRecord => ({ type: "bash_execution_update", id: "sh1", delta });

  it.each([
    [40_000, "a".repeat(40_000)],
    [39_999, `${"a".repeat(39_999)}😀`],
  ])("caps its output at 40,000 characters (%i letters first, then an emoji)", (letters, kept) => {
    const state = play([output("a".repeat(letters)), output("😀"), output("more")], started);
    expect(state.items).toMatchObject([{ output: `${kept}\n…` }]);
    expect(play([output("later")], state).items[0]).toBe(state.items[0]);
  });

  it.each<[ChatAction, object]>([
    [
      { type: "shell_end", id: "sh1", result: { output: "all", exitCode: 0 } },
      { status: "done", output: "all" },
    ],
    [
      { type: "shell_end", id: "sh1", result: { output: "", exitCode: 2 } },
      { status: "failed", exitCode: 2 },
    ],
    [{ type: "shell_end", id: "sh1", result: { output: "", exitCode: 0, cancelled: true } }, { status: "cancelled" }],
    [
      { type: "shell_failed", id: "sh1", message: "lost" },
      { status: "failed", output: "so far\nlost" },
    ],
    [
      { type: "shell_failed", id: "sh2", message: "lost" },
      { status: "running", output: "so far" },
    ],
  ])("ends by %j", (action, expected) => {
    expect(reduceChat(play([output("so far")], started), action).items).toMatchObject([expected]);
  });
});

it("loads a saved conversation, numbering items by their message and failing calls that have no result", () => {
  const items = loadHistory([
    { role: "user", content: COWORK_PREFIX },
    { role: "toolResult", toolCallId: "t2", content: "too early" },
    { role: "assistant", content: [call("t1"), call("t2")], stopReason: "aborted" },
    { role: "toolResult", toolCallId: "t1", content: [text("ok")] },
    { role: "custom", customType: "quorvel-memory-review" },
    { role: "assistant", content: [text("nothing to note")] },
    { role: "user", content: "next" },
    { role: "assistant", content: [text("sure")] },
    { role: "compactionSummary", tokensBefore: 12 },
    { role: "bashExecution", command: "false", exitCode: 1, excludeFromContext: true },
  ]);
  expect(items).toMatchObject([
    { id: "h3", aborted: true, blocks: [{ status: "done", output: "ok" }, { status: "error" }] },
    { id: "h7", text: "next" },
    { id: "h8", blocks: [{ text: "sure" }] },
    { id: "h9", status: "done", tokensBefore: 12 },
    { id: "h10", status: "failed", exitCode: 1, excludeFromContext: true },
  ]);
});

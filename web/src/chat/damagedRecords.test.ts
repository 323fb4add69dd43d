import { expect, it } from "vitest";
import type { AgentRecord } from "../agent/protocol";
import { isObject, parseJson, readObject } from "../base/read";
import { collectChanges } from "./changes";
import { loadHistory } from "./history";
import { reduceChat } from "./reduce";
import { type ChatItem, emptyChat } from "./state";
import {
  ASSISTANT_START,
  assistantEnd,
  PERMISSION,
  QUESTION,
  setStatus,
  streamEvent,
  uiRequest,
} from "./testing/builders";
import { summarizeToolCall } from "./toolSummary";
import { groupTurns, splitSegments } from "./turns";

const CALL = {
  type: "toolCall",
  id: "t1",
  name: "edit",
  arguments: { path: "a", edits: [{ oldText: "x", newText: "y" }] },
};
const CONTENT = [{ type: "thinking", thinking: "hm" }, { type: "text", text: "hi" }, CALL];

const SOUND_RECORDS: AgentRecord[] = [
  { type: "agent_start" },
  {
    type: "message_start",
    message: { role: "user", content: [{ type: "image", data: "AA==", mimeType: "image/png" }] },
  },
  ASSISTANT_START,
  streamEvent("thinking_delta", 0, { delta: "hm" }),
  streamEvent("text_delta", 1, { delta: "hi" }),
  streamEvent("text_end", 1, { content: "hi" }),
  streamEvent("toolcall_start", 2, { id: "t1", toolName: "edit" }),
  streamEvent("toolcall_end", 2, { toolCall: CALL }),
  assistantEnd(CONTENT, { stopReason: "error", errorMessage: "no" }),
  { type: "tool_execution_start", toolCallId: "t1", args: CALL.arguments },
  setStatus("quorvel-permission", PERMISSION),
  setStatus("quorvel-question", QUESTION),
  uiRequest("select", { title: "t", message: "m", options: ["Red", "Blue"], timeout: 5 }),
  { type: "tool_execution_update", toolCallId: "t1", partialResult: { content: CONTENT } },
  {
    type: "tool_execution_end",
    toolCallId: "t1",
    result: { content: CONTENT, details: { diff: "@@ -1 +1 @@\n-x\n+y" } },
  },
  { type: "bash_execution_update", id: "sh1", delta: "out" },
  { type: "queue_update", steering: ["a"], followUp: ["b"] },
  { type: "compaction_start", reason: "manual" },
  { type: "compaction_end", result: { tokensBefore: 2, estimatedTokensAfter: 1 }, errorMessage: "no" },
  { type: "auto_retry_end", success: false, finalError: "no" },
  { type: "session_info_changed", name: "n" },
  { type: "extension_error", event: "e", error: "no" },
  uiRequest("notify", { message: "m", notifyType: "error" }),
  uiRequest("setWidget", { widgetKey: "w", widgetLines: ["l"] }),
  uiRequest("set_editor_text", { text: "t" }),
  setStatus("quorvel-todos", { todos: [{ content: "c", status: "pending", priority: "low" }] }),
  setStatus("quorvel-capabilities", { platform: "linux", tools: [{ name: "read" }], mcp: [{ name: "m" }] }),
  setStatus("key", "text"),
  { type: "entry_appended", entry: { customType: "quorvel-memory-review" } },
  { type: "agent_settled" },
];

const SOUND_MESSAGES: AgentRecord[] = [
  { role: "user", content: "hi" },
  { role: "assistant", content: CONTENT },
  { role: "toolResult", toolCallId: "t1", content: CONTENT },
  { role: "compactionSummary", tokensBefore: 1 },
  { role: "bashExecution", command: "ls", output: "a", exitCode: 0 },
];

// Parsed, because only then is `__proto__` a field of its own, as it is in a record.
const JUNK: unknown[] = JSON.parse(`[
  null, true, 0, -1, 0.5, 1e9, 1e999, "", "__proto__", "constructor", "\\ud83d", [], [null, [{}]], {},
  {"toString": 1, "valueOf": 1}, [{"toString": 1}], {"__proto__": {"polluted": true}}, {"length": 1e9}
]`);

function damager(seed: number): (record: AgentRecord) => AgentRecord {
  let state = seed;
  const below = (limit: number) => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return Math.floor((state / 2 ** 32) * limit);
  };
  const junk = () => JUNK[below(JUNK.length)];
  const damageFields = (fields: AgentRecord): AgentRecord => {
    const kept = Object.entries(fields).filter(() => below(20) > 0);
    const added = below(10) === 0 ? [["__proto__", junk()]] : [];
    return Object.fromEntries([...kept.map(([key, value]) => [key, damage(value)]), ...added]);
  };
  const damage = (value: unknown): unknown => {
    if (below(10) === 0) return junk();
    if (Array.isArray(value)) return value.map(damage);
    const payload = typeof value === "string" ? parseJson(value) : undefined;
    if (isObject(payload)) return JSON.stringify(damageFields(payload));
    return isObject(value) ? damageFields(value) : value;
  };
  return damageFields;
}

/** Freezing turns any change of an earlier state into an exception. */
function freeze<Value>(value: Value): Value {
  if (typeof value === "object" && value !== null && !Object.isFrozen(value)) {
    Object.values(Object.freeze(value)).forEach(freeze);
  }
  return value;
}

/** React throws on an object where it expects a text. */
function shownValues(items: readonly ChatItem[]): unknown[] {
  collectChanges(items);
  const blocks = groupTurns(items).flatMap((item) => (item.kind === "assistant" ? item.blocks : []));
  splitSegments(blocks);
  const summaries = blocks.map((block) => block.kind === "tool" && summarizeToolCall(block.name, block.args));
  const fields = [...items, ...blocks].flatMap((part) => Object.entries(part));
  return [
    ...summaries,
    ...fields.filter(([name]) => !["blocks", "args", "images"].includes(name)).map(([, value]) => value),
  ];
}

it.each([1, 2, 3, 4])("survives thousands of damaged records and touches no more than they name (seed %i)", (seed) => {
  const damage = damager(seed);
  for (let round = 0; round < 20; round++) {
    let state = reduceChat(emptyChat(), { type: "shell_start", id: "sh1", command: "ls", excludeFromContext: false });
    for (const rec of [...SOUND_RECORDS, ...SOUND_RECORDS, ...SOUND_RECORDS].map(damage)) {
      const before = freeze(state).items;
      state = reduceChat(state, { type: "record", rec });
      const replaced = before.filter((item) => !state.items.includes(item));
      if (rec.type !== "agent_settled") expect(replaced.length).toBeLessThanOrEqual(1);
    }
    const history = loadHistory(SOUND_MESSAGES.map(damage));
    expect(state.items.length).toBeGreaterThan(3);
    expect(shownValues([...state.items, ...history]).filter((value) => typeof value === "object")).toEqual([]);
  }
  expect(readObject({}).polluted).toBeUndefined();
});

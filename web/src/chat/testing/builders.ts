// Short ways to write conversations in tests.
import type { AgentRecord } from "../../agent/protocol";
import { reduceChat } from "../reduce";
import {
  type AssistantItem,
  type ChatState,
  type ContentBlock,
  emptyChat,
  type ToolBlock,
  type UserItem,
} from "../state";

export function user(id: string, text = "hello"): UserItem {
  return { kind: "user", id, text };
}

/** A text among the blocks stands for a text block. */
export function assistant(
  id: string,
  blocks: (ContentBlock | string)[],
  fields?: Partial<AssistantItem>,
): AssistantItem {
  const content = blocks.map(
    (block): ContentBlock => (typeof block === "string" ? { kind: "text", text: block } : block),
  );
  return { kind: "assistant", id, blocks: content, streaming: false, ...fields };
}

export function tool(id: string, name = "read", fields?: Partial<ToolBlock>): ToolBlock {
  return { kind: "tool", id, name, args: {}, status: "done", ...fields };
}

export function play(records: readonly AgentRecord[], from: ChatState = emptyChat()): ChatState {
  return records.reduce<ChatState>((state, rec) => reduceChat(state, { type: "record", rec }), from);
}

export const ASSISTANT_START: AgentRecord = { type: "message_start", message: { role: "assistant" } };

export function streamEvent(type: string, contentIndex?: unknown, fields?: AgentRecord): AgentRecord {
  return { type: "message_update", assistantMessageEvent: { type, contentIndex, ...fields } };
}

export function assistantEnd(content: unknown, fields?: AgentRecord): AgentRecord {
  return { type: "message_end", message: { role: "assistant", content, ...fields } };
}

export function uiRequest(method: string, fields: AgentRecord): AgentRecord {
  return { type: "extension_ui_request", id: "d1", method, ...fields };
}

/** A payload that is not a text is sent as its JSON text. */
export function setStatus(statusKey: string, payload?: unknown): AgentRecord {
  return uiRequest("setStatus", {
    statusKey,
    statusText: typeof payload === "string" ? payload : JSON.stringify(payload),
  });
}

export const PERMISSION = {
  toolCallId: "t1",
  tool: "bash",
  why: "command",
  call: "ls -l",
  choices: { once: "Once", session: "Always", deny: "No" },
};

export const QUESTION = {
  toolCallId: "t2",
  header: "Colour",
  question: "Which colour?",
  index: 1,
  total: 2,
  options: [{ label: "Red", description: "Warm" }, { label: "Blue" }],
  multiple: false,
  custom: true,
};

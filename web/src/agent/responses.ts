// Readers of the agent's responses. Each takes the whole envelope that `AgentClient.call` answers.
import {
  isObject,
  type JsonObject,
  readList,
  readNumber,
  readObject,
  readOneOf,
  readText,
  readTexts,
} from "../base/read";
import { type ModelInfo, readModelInfo } from "./models";
import type { AgentMessage, AgentResponse, StreamingBehavior } from "./protocol";

export interface AgentState {
  model?: ModelInfo;
  sessionFile?: string;
  thinkingLevel?: string;
  autoCompactionEnabled: boolean;
}

const COMMAND_SOURCES = ["skill", "extension", "prompt"] as const;

export interface AgentCommandInfo {
  name: string;
  description?: string;
  source?: (typeof COMMAND_SOURCES)[number];
}

export interface ContextStats {
  tokens?: number;
  contextWindow?: number;
  /** From 0 to 100. */
  percent?: number;
  toolCalls: number;
  totalMessages: number;
}

export interface SessionEntry {
  id: string;
  parentId: string | null;
  type: string;
  /** Left as it came: only branching looks into it. */
  message?: AgentMessage;
}

export interface QueuedMessage {
  kind: StreamingBehavior;
  text: string;
}

export interface BashResult {
  output: string;
  exitCode?: number;
  cancelled?: boolean;
  truncated?: boolean;
}

function dataOf(response: AgentResponse): JsonObject {
  return readObject(response.data);
}

/** Of `get_state`. */
export function readAgentState(response: AgentResponse): AgentState {
  const state = dataOf(response);
  return {
    model: readModelInfo(state.model),
    sessionFile: readText(state.sessionFile),
    thinkingLevel: readText(state.thinkingLevel),
    autoCompactionEnabled: state.autoCompactionEnabled === true,
  };
}

/** Of `get_available_models`. */
export function readModels(response: AgentResponse): ModelInfo[] {
  return readList(dataOf(response).models).flatMap((model) => readModelInfo(model) ?? []);
}

/** Of `get_available_thinking_levels`; undefined when the response holds no list. */
export function readThinkingLevels(response: AgentResponse): string[] | undefined {
  const { levels } = dataOf(response);
  return Array.isArray(levels) ? readTexts(levels) : undefined;
}

/** Of `get_commands`. */
export function readCommands(response: AgentResponse): AgentCommandInfo[] {
  return readList(dataOf(response).commands).flatMap((command) => {
    const { name, description, source } = readObject(command);
    if (typeof name !== "string") return [];
    return { name, description: readText(description), source: readOneOf(source, COMMAND_SOURCES) };
  });
}

/** Of `get_messages`. A damaged element keeps its place, because history items are numbered by position. */
export function readMessages(response: AgentResponse): AgentMessage[] {
  return readList(dataOf(response).messages).map(readObject);
}

/** Of `get_session_stats`. */
export function readContextStats(response: AgentResponse): ContextStats | null {
  const { contextUsage, toolCalls, totalMessages } = dataOf(response);
  if (!isObject(contextUsage)) return null;
  return {
    tokens: readNumber(contextUsage.tokens),
    contextWindow: readNumber(contextUsage.contextWindow),
    percent: readNumber(contextUsage.percent),
    toolCalls: readNumber(toolCalls) ?? 0,
    totalMessages: readNumber(totalMessages) ?? 0,
  };
}

/** Of `get_entries`. */
export function readEntries(response: AgentResponse): { entries: SessionEntry[]; leafId: string | null } {
  const data = dataOf(response);
  const entries = readList(data.entries).flatMap((entry): SessionEntry | [] => {
    const { id, parentId, type, message } = readObject(entry);
    if (typeof id !== "string") return [];
    return {
      id,
      parentId: readText(parentId) ?? null,
      type: readText(type) ?? "",
      message: readObject(message),
    };
  });
  return { entries, leafId: readText(data.leafId) ?? null };
}

/** The `steering` and `followUp` lists of a record as one queue, steering messages first. */
export function readQueue(lists: JsonObject): QueuedMessage[] {
  return [
    ...readTexts(lists.steering).map((text) => ({ kind: "steer", text }) as const),
    ...readTexts(lists.followUp).map((text) => ({ kind: "followUp", text }) as const),
  ];
}

/** Of `clear_queue`, whose lists may stand in the envelope itself. */
export function readClearedQueue(response: AgentResponse): QueuedMessage[] {
  return readQueue(isObject(response.data) ? response.data : response);
}

/** Of a `bash` response's `data`, or of a shell command in a saved conversation. */
export function readBashResult(value: unknown): BashResult {
  const result = readObject(value);
  return {
    output: readText(result.output) ?? "",
    exitCode: readNumber(result.exitCode),
    cancelled: result.cancelled === true,
    truncated: result.truncated === true,
  };
}

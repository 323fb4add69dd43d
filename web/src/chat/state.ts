// What one conversation shows. A state is never changed: `reduceChat` makes the next one and shares all it can,
// so that a view can tell by identity alone what it has to draw again.
import type { AgentMessage, AgentRecord, ImageContent } from "../agent/protocol";
import type { BashResult, QueuedMessage } from "../agent/responses";
import type { AgentCapabilities, PermissionMeta, QuestionMeta, TodoItem } from "../agent/statusPayloads";
import type { JsonObject } from "../base/read";

export interface TextBlock {
  kind: "text";
  text: string;
}

export interface ThinkingBlock {
  kind: "thinking";
  text: string;
}

export interface ToolBlock {
  kind: "tool";
  id: string;
  name: string;
  args: JsonObject;
  status: "pending" | "running" | "done" | "error";
  output?: string;
  diff?: string;
}

export type ContentBlock = TextBlock | ThinkingBlock | ToolBlock;

export interface UserItem {
  kind: "user";
  id: string;
  text: string;
  images?: readonly ImageContent[];
}

export interface AssistantItem {
  kind: "assistant";
  id: string;
  blocks: readonly ContentBlock[];
  streaming: boolean;
  /** Written while the agent was updating its memory; only its tool steps are shown. */
  review?: true;
  aborted?: true;
  error?: string;
}

export interface CompactionItem {
  kind: "compaction";
  id: string;
  status: "running" | "done" | "failed" | "aborted";
  reason: "manual" | "threshold" | "overflow" | "unknown";
  tokensBefore?: number;
  tokensAfter?: number;
  error?: string;
}

/** A command that the user ran; its id is that of the `bash` request. */
export interface ShellItem {
  kind: "shell";
  id: string;
  command: string;
  status: "running" | "done" | "failed" | "cancelled";
  output: string;
  exitCode?: number;
  truncated?: true;
  excludeFromContext?: true;
}

export type NoticeLevel = "info" | "warning" | "error";

export interface NoticeItem {
  kind: "notice";
  id: string;
  level: NoticeLevel;
  text: string;
}

export type ChatItem = UserItem | AssistantItem | CompactionItem | ShellItem | NoticeItem;

export interface AgentDialog {
  id: string;
  method: "select" | "confirm" | "input" | "editor";
  title: string;
  message?: string;
  options?: readonly string[];
  placeholder?: string;
  prefill?: string;
  /** In milliseconds. */
  timeout?: number;
  permission?: PermissionMeta;
  question?: QuestionMeta;
}

export interface ExtensionWidget {
  lines: readonly string[];
  placement: "above" | "below";
}

export interface ChatState {
  /** Oldest first. */
  readonly items: readonly ChatItem[];
  readonly running: boolean;
  readonly compacting: boolean;
  readonly queued: readonly QueuedMessage[];
  /** Waiting for an answer, oldest first. */
  readonly dialogs: readonly AgentDialog[];
  /** The agent chooses the keys of these two, hence maps: `__proto__` is a key like any other. */
  readonly status: ReadonlyMap<string, string>;
  readonly widgets: ReadonlyMap<string, ExtensionWidget>;
  readonly todos: readonly TodoItem[];
  readonly nextId: number;
  readonly capabilities?: AgentCapabilities;
  readonly sessionName?: string;
  readonly reviewing?: boolean;
  /** Details that arrive just before the dialog they belong to. */
  readonly permissionMeta?: PermissionMeta;
  readonly questionMeta?: QuestionMeta;
  /** The last text that the agent put into the composer; `n` makes an equal text count as new. */
  readonly editorText?: { n: number; text: string };
}

export type ChatAction =
  | { type: "reset" }
  | { type: "load"; messages: readonly AgentMessage[] }
  | { type: "dialog_done"; id: string }
  | { type: "notice"; level: NoticeLevel; text: string }
  | { type: "stopped" }
  | { type: "shell_start"; id: string; command: string; excludeFromContext: boolean }
  | { type: "shell_end"; id: string; result: BashResult }
  | { type: "shell_failed"; id: string; message: string }
  | { type: "record"; rec: AgentRecord };

export function emptyChat(): ChatState {
  return {
    items: [],
    running: false,
    compacting: false,
    queued: [],
    dialogs: [],
    status: new Map(),
    widgets: new Map(),
    todos: [],
    nextId: 1,
  };
}

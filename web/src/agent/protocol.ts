// The messages between the page and an agent child, one JSON object a line in both directions.
// What the page sends is typed exactly. What it receives stays loose until a reader has looked at it.
import type { JsonObject } from "../base/read";

export interface ImageContent {
  type: "image";
  /** Base64. */
  data: string;
  mimeType: string;
}

export type StreamingBehavior = "steer" | "followUp";

export interface PromptRequest {
  type: "prompt";
  message: string;
  images?: readonly ImageContent[];
  streamingBehavior?: StreamingBehavior;
}

/** A request without its id, which the client adds. */
export type AgentRequest =
  | PromptRequest
  | { type: "get_state" }
  | { type: "set_auto_compaction"; enabled: true }
  | { type: "get_available_models" }
  | { type: "get_available_thinking_levels" }
  | { type: "get_commands" }
  | { type: "get_messages" }
  | { type: "switch_session"; sessionPath: string }
  | { type: "get_session_stats" }
  | { type: "get_entries" }
  | { type: "steer"; message: string; images?: readonly ImageContent[] }
  | { type: "follow_up"; message: string }
  | { type: "clear_queue" }
  | { type: "abort" }
  | { type: "bash"; command: string; excludeFromContext: boolean }
  | { type: "abort_bash" }
  | { type: "set_model"; provider: string; modelId: string }
  | { type: "set_thinking_level"; level: string }
  | { type: "set_session_name"; name: string }
  | { type: "compact" };

export type DialogAnswer = { value: string } | { confirmed: boolean } | { cancelled: true };

/** The one message that gets no response: the user's answer to a dialog. */
export type AgentNotification = { type: "extension_ui_response"; id: string } & DialogAnswer;

/** The whole envelope (`type`, `id`, `success`, `data`, `error`); `responses.ts` reads it. */
export type AgentResponse = JsonObject;

/** An event of the agent, told by its `type`. Any field may be missing or of the wrong type. */
export type AgentRecord = JsonObject;

/** A message of a saved conversation, told by its `role`. Any field may be missing or of the wrong type. */
export type AgentMessage = JsonObject;

/** The custom type that marks the start of the phase in which the agent updates its memory. */
export const MEMORY_REVIEW_TYPE = "quorvel-memory-review";

export const STATUS_KEYS = {
  permission: "quorvel-permission",
  question: "quorvel-question",
  todos: "quorvel-todos",
  capabilities: "quorvel-capabilities",
  plan: "quorvel-plan",
  background: "quorvel-background",
} as const;

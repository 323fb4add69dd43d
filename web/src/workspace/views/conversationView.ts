import type { ModelInfo } from "../../agent/models";
import { STATUS_KEYS } from "../../agent/protocol";
import type { AgentCommandInfo, ContextStats } from "../../agent/responses";
import type { AgentCapabilities, TodoItem } from "../../agent/statusPayloads";
import type { SessionSummary } from "../../backend/answers";
import { cutText } from "../../base/text";
import { type ChangeSummary, collectChanges } from "../../chat/changes";
import { type ChatState, emptyChat } from "../../chat/state";
import type { AgentRuntime } from "../runtimes/AgentRuntime";
import { sameRecords } from "../Store";

/** The visible conversation without its items. A field keeps its identity until its value changes. */
export interface ConversationView extends Pick<ChatState, "running" | "compacting" | "queued" | "dialogs" | "widgets"> {
  /** Tells conversations apart; null while there is none. */
  readonly runtimeId: string | null;
  readonly sessionFile: string | undefined;
  readonly title: string | null;
  readonly starting: boolean;
  /** Null while healthy, else the failure's text, which may be empty. */
  readonly crashed: string | null;
  /** Starting or running. */
  readonly busy: boolean;
  readonly hasMessages: boolean;
  readonly planOn: boolean;
  readonly backgroundStatus: string | undefined;
  readonly todos: readonly TodoItem[];
  readonly capabilities: AgentCapabilities | undefined;
  readonly changes: ChangeSummary;
  readonly models: readonly ModelInfo[];
  readonly model: ModelInfo | undefined;
  readonly thinkingLevel: string;
  readonly thinkingLevels: readonly string[];
  readonly contextStats: ContextStats | null;
  readonly slashCommands: readonly AgentCommandInfo[];
}

const TITLE_LENGTH = 64;
const NONE: readonly never[] = [];
export const NO_CHAT = emptyChat();

export function isPlanOn(chat: ChatState): boolean {
  return Boolean(chat.status.get(STATUS_KEYS.plan));
}

export function firstUserText({ items }: ChatState): string {
  return items.find((item) => item.kind === "user")?.text ?? "";
}

export function conversationTitle(
  { chat, sessionFile }: AgentRuntime,
  listed: readonly SessionSummary[],
): string | null {
  const listedTitle = listed.find(({ path }) => path === sessionFile)?.title;
  return chat.sessionName || listedTitle || cutText(firstUserText(chat), TITLE_LENGTH) || null;
}

export function conversationView(
  runtime: AgentRuntime | undefined,
  listed: readonly SessionSummary[],
  previous?: ConversationView,
): ConversationView {
  const chat = runtime?.chat ?? NO_CHAT;
  const { running, compacting, queued, dialogs, widgets, todos, capabilities } = chat;
  const starting = runtime?.starting ?? false;
  const profile = runtime?.profile;
  const changes = collectChanges(chat.items);
  return {
    runtimeId: runtime?.id ?? null,
    sessionFile: runtime?.sessionFile,
    title: runtime ? conversationTitle(runtime, listed) : null,
    starting,
    crashed: runtime?.crashed ?? null,
    busy: starting || running,
    hasMessages: chat.items.length > 0,
    planOn: isPlanOn(chat),
    backgroundStatus: chat.status.get(STATUS_KEYS.background),
    running,
    compacting,
    queued,
    dialogs,
    widgets,
    todos,
    capabilities,
    changes: previous && sameRecords(changes.files, previous.changes.files) ? previous.changes : changes,
    models: profile?.models ?? NONE,
    model: profile?.model,
    thinkingLevel: profile?.thinkingLevel ?? "off",
    thinkingLevels: profile?.thinkingLevels ?? NONE,
    contextStats: profile?.contextStats ?? null,
    slashCommands: profile?.slashCommands ?? NONE,
  };
}

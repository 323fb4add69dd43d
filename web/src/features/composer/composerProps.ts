import type { ModelInfo } from "../../agent/models";
import type { ImageContent } from "../../agent/protocol";
import type { AgentCommandInfo, ContextStats, QueuedMessage } from "../../agent/responses";
import type { GitInfo, PermissionMode, SessionSummary } from "../../backend/answers";
import type { WorkspaceMode } from "../../backend/catalog";
import type { UiPrefs } from "../../backend/localStore";
import type { ChangeSummary } from "../../chat/changes";
import type { ExternalDraft } from "../../workspace/messages/ComposerInbox";
import type { Section } from "../../workspace/places";

/** None of these may change with a streamed delta: the composer renders again whenever one does. */
export interface ComposerProps {
  project: string;
  git: GitInfo | null;
  projectFiles: readonly string[];
  sessions: readonly SessionSummary[];
  commands: readonly AgentCommandInfo[];
  workspaceMode: WorkspaceMode;
  planOn: boolean;
  hasMessages: boolean;
  /** The transcript is scrolled to its end. */
  atBottom: boolean;
  changes: ChangeSummary;
  contextStats: ContextStats | null;
  models: readonly ModelInfo[];
  model: ModelInfo | undefined;
  thinkingLevel: string;
  thinkingLevels: readonly string[];
  mode: PermissionMode;
  backgroundStatus: string | undefined;
  running: boolean;
  compacting: boolean;
  /** Steering messages first. The queue callbacks take an index into this list. */
  queued: readonly QueuedMessage[];
  /** The agent is starting or has crashed. */
  disabled: boolean;
  sendKey?: UiPrefs["sendKey"];
  externalDraft: ExternalDraft | null;

  onSend: (text: string, images?: readonly ImageContent[]) => void;
  onStop: () => void;
  onModel: (model: ModelInfo) => void;
  onThinkingLevel: (level: string) => void;
  onMode: (mode: PermissionMode) => void;
  onTogglePlan: () => void;
  onOpenSection: (section: Section) => void;
  onOpenSession: (session: SessionSummary) => void;
  onCompact: () => void;
  onOpenChanges: (toolId?: string) => void;
  onScrollBottom: () => void;
  onChangeFolder: () => void;
  onSettings: () => void;
  /** These three settle once the queue that they take the message out of is whole again. */
  onSteerQueued: (index: number) => Promise<void> | void;
  onEditQueued: (index: number) => Promise<void> | void;
  onCancelQueued: (index: number) => Promise<void> | void;
}

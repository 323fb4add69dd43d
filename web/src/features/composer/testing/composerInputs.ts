import type { ComposerProps } from "../composerProps";

const SMALL_MODEL = { provider: "quorvel", id: "small", contextWindow: 200_000 };
export const LARGE_MODEL = { provider: "openrouter", id: "l", name: "Large", contextWindow: 2_000_000 };

/**
 * A composer in a folder of 30 files, with two models to choose from, nothing running and nothing queued, that waits
 * for a first message. `callback` makes each callback, given the name of what it tells.
 */
export function composerInputs(
  callback: (name: string) => (...args: unknown[]) => void = () => () => {},
): ComposerProps {
  return {
    project: "/home/me/app",
    git: null,
    projectFiles: Array.from({ length: 30 }, (_, index) => `src/File${index}.ts`),
    sessions: [],
    commands: [],
    workspaceMode: "coding",
    planOn: false,
    hasMessages: false,
    atBottom: true,
    changes: { files: [], added: 0, removed: 0 },
    contextStats: null,
    models: [SMALL_MODEL, LARGE_MODEL],
    model: SMALL_MODEL,
    thinkingLevel: "off",
    thinkingLevels: [],
    mode: "ask",
    backgroundStatus: undefined,
    running: false,
    compacting: false,
    queued: [],
    disabled: false,
    externalDraft: null,
    onSend: callback("send"),
    onStop: callback("stop"),
    onModel: callback("model"),
    onThinkingLevel: callback("level"),
    onMode: callback("mode"),
    onTogglePlan: callback("plan"),
    onOpenSection: callback("section"),
    onOpenSession: callback("session"),
    onCompact: callback("compact"),
    onOpenChanges: callback("changes"),
    onScrollBottom: callback("scroll"),
    onChangeFolder: callback("folder"),
    onSettings: callback("settings"),
    onSteerQueued: callback("steer"),
    onEditQueued: callback("edit"),
    onCancelQueued: callback("cancel"),
  };
}

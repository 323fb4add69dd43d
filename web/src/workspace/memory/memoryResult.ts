import { isObject, type JsonObject, readList, readNumber, readObject, readOneOf, readText } from "../../base/read";

export const memoryKinds = ["preference", "convention", "fact", "lesson", "workflow", "overview", "note"] as const;

export type MemoryKind = (typeof memoryKinds)[number];

/** The overview is the agent's own summary of a workspace, so a user cannot add one. */
export const addableMemoryKinds: readonly MemoryKind[] = [
  "note",
  "preference",
  "convention",
  "workflow",
  "lesson",
  "fact",
];

export interface MemoryEntry {
  readonly id: string;
  readonly kind: MemoryKind;
  readonly text: string;
  readonly source: "user" | "agent";
  readonly createdAt: number;
  readonly updatedAt: number;
}

export interface MemorySettings {
  /** The master switch: nothing is read, saved or learned while it is off. */
  readonly enabled: boolean;
  readonly global: boolean;
  readonly workspace: boolean;
  readonly learn: boolean;
}

interface MemoryScope {
  readonly entries: readonly MemoryEntry[];
  /** Conversations. */
  readonly sessions: number;
  /** Runs. */
  readonly turns: number;
}

interface FolderMemory extends MemoryScope {
  readonly root: string;
  readonly name: string;
}

export interface MemoryWorkspace extends FolderMemory {
  readonly id: string;
  readonly lastUsedAt: number;
}

export interface MemoryState {
  readonly settings: MemorySettings;
  readonly global: MemoryScope & { readonly firstSeenAt: number };
  /** The workspace that the request named. */
  readonly workspace: FolderMemory | null;
  readonly workspaces: readonly MemoryWorkspace[];
}

export type MemoryResult =
  | { readonly ok: true; readonly state: MemoryState; readonly added?: number }
  | { readonly ok: false; readonly error: string };

export const MEMORY_UNAVAILABLE: MemoryResult = { ok: false, error: "unavailable" };

function readEntry(value: unknown): MemoryEntry[] {
  const { id, kind, text, source, createdAt, updatedAt } = readObject(value);
  if (typeof id !== "string" || typeof text !== "string") return [];
  return [
    {
      id,
      kind: readOneOf(kind, memoryKinds) ?? "note",
      text,
      source: source === "user" ? "user" : "agent",
      createdAt: readNumber(createdAt) ?? 0,
      updatedAt: readNumber(updatedAt) ?? 0,
    },
  ];
}

function readScope({ entries, sessions, turns }: JsonObject): MemoryScope {
  return {
    entries: readList(entries).flatMap(readEntry),
    sessions: readNumber(sessions) ?? 0,
    turns: readNumber(turns) ?? 0,
  };
}

function readFolderMemory(fields: JsonObject): FolderMemory | null {
  const root = readText(fields.root);
  return root === undefined ? null : { root, name: readText(fields.name) ?? root, ...readScope(fields) };
}

function readWorkspace(value: unknown): MemoryWorkspace[] {
  const fields = readObject(value);
  const id = readText(fields.id);
  const folder = readFolderMemory(fields);
  return id !== undefined && folder ? [{ id, lastUsedAt: readNumber(fields.lastUsedAt) ?? 0, ...folder }] : [];
}

function readSettings({ enabled, global, workspace, learn }: JsonObject): MemorySettings {
  return {
    enabled: enabled !== false,
    global: global !== false,
    workspace: workspace !== false,
    learn: learn !== false,
  };
}

/** Reads any JSON value as the answer of the CLI's memory command. */
export function parseMemoryResult(answer: unknown): MemoryResult {
  const { ok, error, added, state } = readObject(answer);
  if (ok !== true) return typeof error === "string" ? { ok: false, error } : MEMORY_UNAVAILABLE;
  const { settings, global, workspace, workspaces } = readObject(state);
  if (!isObject(global)) return MEMORY_UNAVAILABLE;
  return {
    ok: true,
    added: readNumber(added),
    state: {
      settings: readSettings(readObject(settings)),
      global: { ...readScope(global), firstSeenAt: readNumber(global.firstSeenAt) ?? 0 },
      workspace: readFolderMemory(readObject(workspace)),
      workspaces: readList(workspaces).flatMap(readWorkspace),
    },
  };
}

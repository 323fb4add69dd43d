import { vi } from "vitest";
import type { SessionSummary } from "../../../backend/answers";
import type { SidebarFoldersProps } from "../SidebarFolders";

export const pathOf = (title: string) => `/sessions/${title}.jsonl`;

/** Sessions from words such as "child<parent", newest first. A parent's folder is spelled differently on purpose. */
export function sessionsOf(words: string): SessionSummary[] {
  return words.split(" ").map((word, index) => {
    const [title = "", parent] = word.split("<");
    const parent_path = parent ? `/link${pathOf(parent)}` : null;
    return { path: pathOf(title), id: title, title, modified_ms: 1000 - index, parent_path };
  });
}

/** The sidebar's folders with the sessions of the first, "/work/app", and every callback a mock. */
export function sidebarFoldersProps(
  sessions: readonly SessionSummary[],
  changes: Partial<SidebarFoldersProps> = {},
): SidebarFoldersProps {
  return {
    project: "/work/app",
    recent: ["/work/app", "/work/docs"],
    sessions,
    section: "chat",
    activeSession: undefined,
    runningSessions: new Set(),
    waitingSessions: new Set(),
    archived: new Set(),
    onSection: vi.fn(),
    onOpenFolder: vi.fn(),
    onPickRecent: vi.fn(),
    onNewSessionIn: vi.fn(),
    onOpenSession: vi.fn(),
    onRenameSession: vi.fn(),
    onForkSession: vi.fn(),
    onArchiveSession: vi.fn(),
    onDeleteSession: vi.fn(),
    ...changes,
  };
}

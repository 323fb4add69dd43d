import { useMemo, useState } from "react";
import type { SessionSummary } from "../../backend/answers";
import { buildSessionTree, flattenSessionTree, type SessionRow, sessionAncestors } from "./sessionTree";

const TREES_UNDER_FOLDER = 4;

interface SessionRows {
  /** The newest trees, shown under the current folder. */
  newest: SessionRow[];
  older: SessionRow[];
  /** In tree order, but flat. */
  archived: SessionRow[];
  toggleBranches: (path: string) => void;
}

/** Shares the sessions out among the sidebar's three lists, and keeps which trees are folded. */
export function useSessionRows(
  sessions: readonly SessionSummary[],
  archivedPaths: ReadonlySet<string>,
  activeSession: string | undefined,
): SessionRows {
  const [collapsed, setCollapsed] = useState<ReadonlySet<string>>(new Set());

  // Not at every change of the list, or the user could not fold the tree that holds the active session.
  const revealKey = `${sessions.length} ${activeSession}`;
  const [revealedKey, setRevealedKey] = useState(revealKey);
  if (revealedKey !== revealKey) {
    setRevealedKey(revealKey);
    const ancestors = activeSession ? sessionAncestors(sessions, activeSession) : [];
    setCollapsed(new Set([...collapsed].filter((path) => !ancestors.includes(path))));
  }

  return useMemo(() => {
    const roots = buildSessionTree(sessions.filter(({ path }) => !archivedPaths.has(path)));
    const archivedRoots = buildSessionTree(sessions.filter(({ path }) => archivedPaths.has(path)));
    return {
      newest: flattenSessionTree(roots.slice(0, TREES_UNDER_FOLDER), collapsed),
      older: flattenSessionTree(roots.slice(TREES_UNDER_FOLDER), collapsed),
      archived: flattenSessionTree(archivedRoots, new Set()).map((row) => ({ ...row, depth: 0, hasChildren: false })),
      toggleBranches: (path) => {
        const next = new Set(collapsed);
        if (!next.delete(path)) next.add(path);
        setCollapsed(next);
      },
    };
  }, [sessions, archivedPaths, collapsed]);
}

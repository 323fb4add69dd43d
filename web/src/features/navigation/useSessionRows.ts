import { useCallback, useMemo, useState } from "react";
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
  /** Changes of the list wait until the answered function is called. */
  hold: () => () => void;
}

/** Shares the sessions out among the sidebar's three lists, and keeps which trees are folded. */
export function useSessionRows(
  latest: readonly SessionSummary[],
  archivedPaths: ReadonlySet<string>,
  activeSession: string | undefined,
): SessionRows {
  const [held, setHeld] = useState(false);
  const [sessions, setSessions] = useState(latest);
  if (!held && sessions !== latest) setSessions(latest);
  const hold = useCallback(() => {
    setHeld(true);
    return () => setHeld(false);
  }, []);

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
      hold,
    };
  }, [sessions, archivedPaths, collapsed, hold]);
}

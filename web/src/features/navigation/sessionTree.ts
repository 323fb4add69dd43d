// Saved sessions as trees of branches. A parent is matched by file name, because the CLI and the listing may spell the
// folder of the same file differently.
import type { SessionSummary } from "../../backend/answers";
import { basename } from "../../base/paths";

export interface SessionTreeNode {
  session: SessionSummary;
  children: SessionTreeNode[];
  /** The newest `modified_ms` in the subtree. */
  latest: number;
}

export interface SessionRow {
  session: SessionSummary;
  /** 0 for a root. */
  depth: number;
  hasChildren: boolean;
  descendants: number;
  collapsed: boolean;
}

function byFileName(sessions: readonly SessionSummary[]): Map<string, SessionSummary> {
  return new Map(sessions.map((session) => [basename(session.path), session]));
}

/** Nearest first. The chain ends at a missing parent or where it repeats; in a cycle it includes the session itself. */
function parentChain(session: SessionSummary, known: ReadonlyMap<string, SessionSummary>): SessionSummary[] {
  const parentOf = ({ parent_path }: SessionSummary) => (parent_path ? known.get(basename(parent_path)) : undefined);
  const chain = new Set<SessionSummary>();
  for (let parent = parentOf(session); parent && !chain.has(parent); parent = parentOf(parent)) chain.add(parent);
  return [...chain];
}

function newestFirst(nodes: SessionTreeNode[], timeOf: (node: SessionTreeNode) => number): SessionTreeNode[] {
  return nodes.sort((a, b) => timeOf(b) - timeOf(a) || a.session.path.localeCompare(b.session.path, "en"));
}

/** The roots, ordered by the newest session anywhere in their tree. Every member of a cycle becomes a root. */
export function buildSessionTree(sessions: readonly SessionSummary[]): SessionTreeNode[] {
  const known = byFileName(sessions);
  const branchesOf = new Map<SessionSummary | undefined, SessionSummary[]>();
  for (const session of known.values()) {
    const chain = parentChain(session, known);
    const parent = chain.includes(session) ? undefined : chain[0];
    branchesOf.set(parent, [...(branchesOf.get(parent) ?? []), session]);
  }
  const nodesUnder = (parent?: SessionSummary): SessionTreeNode[] =>
    (branchesOf.get(parent) ?? []).map((session) => {
      const children = newestFirst(nodesUnder(session), (child) => child.session.modified_ms);
      return { session, children, latest: Math.max(session.modified_ms, ...children.map((child) => child.latest)) };
    });
  return newestFirst(nodesUnder(), (root) => root.latest);
}

function countDescendants({ children }: SessionTreeNode): number {
  return children.reduce((count, child) => count + 1 + countDescendants(child), 0);
}

/** One row for each node that no collapsed ancestor hides, parents before their branches. */
export function flattenSessionTree(
  roots: readonly SessionTreeNode[],
  collapsedPaths: ReadonlySet<string>,
  depth = 0,
): SessionRow[] {
  return roots.flatMap((node) => {
    const { session, children } = node;
    const hasChildren = children.length > 0;
    const collapsed = hasChildren && collapsedPaths.has(session.path);
    const row = { session, depth, hasChildren, descendants: countDescendants(node), collapsed };
    return collapsed ? [row] : [row, ...flattenSessionTree(children, collapsedPaths, depth + 1)];
  });
}

/** The paths of a session's ancestors, nearest first. */
export function sessionAncestors(sessions: readonly SessionSummary[], path: string): string[] {
  const known = byFileName(sessions);
  const session = known.get(basename(path));
  if (!session) return [];
  return parentChain(session, known)
    .filter((ancestor) => ancestor !== session)
    .map((ancestor) => ancestor.path);
}

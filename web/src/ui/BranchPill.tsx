import { IconBranch } from "./icons";

interface BranchPillProps {
  branch: string;
  /** The number of changed files; shown when there are any. */
  changed?: number;
}

export function BranchPill({ branch, changed = 0 }: BranchPillProps) {
  return (
    <span className="module-pill branch-pill" title={branch}>
      <IconBranch size={12} />
      <span className="truncate">{branch}</span>
      {changed > 0 && ` (${changed})`}
    </span>
  );
}

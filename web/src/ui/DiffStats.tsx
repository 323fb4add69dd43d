export function DiffStats({ added, removed }: { added: number; removed: number }) {
  return (
    <span className="diff-stats">
      <span className="diff-stat-add">+{added}</span> <span className="diff-stat-del">-{removed}</span>
    </span>
  );
}

import { classNames } from "./classNames";

/** A path on one line. Where it is too long, its folders are cut before the file's name. */
export function FilePath({ path, className }: { path: string; className?: string }) {
  const nameStart = Math.max(0, path.lastIndexOf("/"));
  return (
    <span className={classNames(className, "file-path")} title={path}>
      {nameStart > 0 && <span className="truncate">{path.slice(0, nameStart)}</span>}
      <span className="truncate">{path.slice(nameStart)}</span>
    </span>
  );
}

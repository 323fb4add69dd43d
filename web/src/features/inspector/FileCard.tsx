import { memo } from "react";
import { extensionOf } from "../../base/paths";
import { classNames } from "../../ui/classNames";
import { DiffStats } from "../../ui/DiffStats";
import { FileBadge } from "../../ui/FileBadge";
import { FilePath } from "../../ui/FilePath";
import { IconChevronDown, IconChevronRight } from "../../ui/icons";
import { DiffView } from "./DiffView";
import type { ReviewFile } from "./reviewFiles";
import type { ReviewView, ReviewViewChange } from "./reviewView";

// The file comes field by field, so that a change to another file leaves this card alone.
interface FileCardProps
  extends Pick<ReviewFile, "path" | "added" | "removed" | "rows">,
    Pick<ReviewView, "layout" | "whitespace" | "wrap"> {
  active: boolean;
  collapsed: boolean;
  deferred: boolean;
  onChange: (change: ReviewViewChange) => void;
}

export const FileCard = memo(function FileCard({
  path,
  added,
  removed,
  active,
  collapsed,
  onChange,
  ...diff
}: FileCardProps) {
  return (
    <section className={classNames("review-file", active && "active")}>
      <button
        type="button"
        className="review-file-head"
        aria-expanded={!collapsed}
        onClick={() => onChange({ path, collapse: !collapsed })}
      >
        <FileBadge extension={extensionOf(path)} />
        <FilePath className="review-file-path" path={path} />
        <DiffStats added={added} removed={removed} />
        {collapsed ? <IconChevronRight size={14} /> : <IconChevronDown size={14} />}
      </button>
      {!collapsed && diff.rows.length > 0 && <DiffView {...diff} />}
    </section>
  );
});

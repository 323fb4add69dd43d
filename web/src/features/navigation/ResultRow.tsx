import type { ComponentProps } from "react";
import { classNames } from "../../ui/classNames";
import type { Icon } from "../../ui/icons";

interface ResultRowProps extends ComponentProps<"button"> {
  icon: Icon;
  label: string;
  /** A second, fainter line. */
  detail?: string;
}

/** One thing to choose, in the search palette and the new-task dialog. */
export function ResultRow({ icon: RowIcon, label, detail, className, ...attributes }: ResultRowProps) {
  return (
    <button type="button" className={classNames("search-result-row", className)} {...attributes}>
      <RowIcon />
      <span className="search-result-text">
        <span className="truncate" title={label}>
          {label}
        </span>
        {detail && (
          <span className="search-result-sub truncate" title={detail}>
            {detail}
          </span>
        )}
      </span>
    </button>
  );
}

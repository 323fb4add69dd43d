import { createElement, memo, type ReactNode } from "react";
import { type DiffRow, splitDiffRows } from "./diffRows";
import type { ReviewView } from "./reviewView";

interface DiffViewProps extends Pick<ReviewView, "layout" | "whitespace"> {
  rows: readonly DiffRow[];
}

/** A change is marked up as one, so that colour is not all that tells it. */
const TEXT_TAGS: Partial<Record<DiffRow["type"], string>> = { add: "ins", del: "del" };

function renderRow(row: DiffRow | undefined, line: number | undefined, whitespace: boolean, key: number): ReactNode {
  const text = row?.text ?? "";
  return (
    <div key={key} className={`diff-row diff-row-${row?.type ?? "empty"}`}>
      <span className="diff-line-number">{line}</span>
      {createElement(
        (row && TEXT_TAGS[row.type]) ?? "span",
        { className: "diff-text" },
        whitespace ? text.replaceAll(" ", "·") : text || " ",
      )}
    </div>
  );
}

export const DiffView = memo(function DiffView({ rows, layout, whitespace }: DiffViewProps) {
  const pairs = layout === "split" ? splitDiffRows(rows) : undefined;
  const highestLine = rows.reduce((highest, row) => Math.max(highest, row.oldLine ?? 0, row.newLine ?? 0), 0);
  const sizes: Record<string, number> = { "--rows": (pairs ?? rows).length, "--digits": String(highestLine).length };
  const pane = (content: ReactNode) => (
    <div className="diff-pane">
      <div className="diff-rows">{content}</div>
    </div>
  );
  // Each side scrolls by itself, so one long line cannot push the other side out of sight.
  return (
    <div className={`diff-view diff-${layout}`} style={sizes}>
      {pairs ? (
        <>
          {pane(pairs.map(({ left }, key) => renderRow(left, left?.oldLine, whitespace, key)))}
          {pane(pairs.map(({ right }, key) => renderRow(right, right?.newLine, whitespace, key)))}
        </>
      ) : (
        pane(rows.map((row, key) => renderRow(row, row.newLine ?? row.oldLine, whitespace, key)))
      )}
    </div>
  );
});

import { createElement, memo, type ReactNode, useLayoutEffect, useRef, useState } from "react";
import { classNames } from "../../ui/classNames";
import { SCROLLABLE } from "../../ui/scrollable";
import { type DiffRow, type SplitPair, splitDiffRows } from "./diffRows";
import type { ReviewView } from "./reviewView";

interface DiffViewProps extends Pick<ReviewView, "layout" | "whitespace" | "wrap"> {
  rows: readonly DiffRow[];
  /** Only the room for the rows is kept, until they first come into view. */
  deferred: boolean;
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

function scrollingPane(rows: ReactNode): ReactNode {
  return (
    <div className="diff-pane" {...SCROLLABLE}>
      <div className="diff-rows">{rows}</div>
    </div>
  );
}

function renderSplit(pairs: readonly SplitPair[], whitespace: boolean, wrap: boolean): ReactNode {
  const leftCell = ({ left }: SplitPair, key: number) => renderRow(left, left?.oldLine, whitespace, key);
  const rightCell = ({ right }: SplitPair, key: number) => renderRow(right, right?.newLine, whitespace, key);
  const sideBySide = (left: ReactNode, right: ReactNode, key?: number) =>
    createElement("div", { key, className: "diff-pair" }, left, right);
  // Wrapped rows differ in height and stay level only pair by pair. Unwrapped, each side scrolls by itself, so that one
  // long line cannot push the other side out of sight.
  return wrap
    ? pairs.map((pair, key) => sideBySide(leftCell(pair, 0), rightCell(pair, 1), key))
    : sideBySide(scrollingPane(pairs.map(leftCell)), scrollingPane(pairs.map(rightCell)));
}

export const DiffView = memo(function DiffView({ rows, layout, whitespace, wrap, deferred }: DiffViewProps) {
  const element = useRef<HTMLDivElement>(null);
  // An engine that cannot say when they come into view gets the rows at once.
  const [waiting, setWaiting] = useState(deferred && "ContentVisibilityAutoStateChangeEvent" in window);
  useLayoutEffect(() => {
    if (!waiting) return;
    const listening = new AbortController();
    const onChange = (event: Event) => setWaiting("skipped" in event && event.skipped === true);
    element.current?.addEventListener("contentvisibilityautostatechange", onChange, { signal: listening.signal });
    return () => listening.abort();
  }, [waiting]);

  const pairs = layout === "split" ? splitDiffRows(rows) : undefined;
  const highestLine = rows.reduce((highest, row) => Math.max(highest, row.oldLine ?? 0, row.newLine ?? 0), 0);
  const sizes: Record<string, number> = { "--rows": (pairs ?? rows).length, "--digits": String(highestLine).length };
  const renderRows = () =>
    pairs
      ? renderSplit(pairs, whitespace, wrap)
      : scrollingPane(rows.map((row, key) => renderRow(row, row.newLine ?? row.oldLine, whitespace, key)));
  return (
    <div ref={element} className={classNames("diff-view", `diff-${layout}`, wrap && "wrap")} style={sizes}>
      {!waiting && renderRows()}
    </div>
  );
});

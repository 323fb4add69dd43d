import { classifyDiff, splitLines } from "../../chat/diffLines";

export interface DiffRow {
  /** A `note`, such as "\ No newline at end of file", remarks on the row before it and is no line of the file. */
  type: "hunk" | "add" | "del" | "ctx" | "note";
  oldLine?: number;
  newLine?: number;
  text: string;
}

export interface SplitPair {
  left?: DiffRow;
  right?: DiffRow;
}

/** Without a diff the fallback text is shown: as all new for a write, else as it stands. */
export function parseUnifiedDiff(diff: string, fallback: string, isWrite: boolean): DiffRow[] {
  if (!diff) {
    return splitLines(fallback).map((text, index) =>
      isWrite
        ? { type: "add", newLine: index + 1, text }
        : { type: "ctx", oldLine: index + 1, newLine: index + 1, text },
    );
  }
  const rows: DiffRow[] = [];
  let oldLine = 1;
  let newLine = 1;
  for (const { kind: type, text, start } of classifyDiff(diff)) {
    if (start) ({ old: oldLine, new: newLine } = start);
    if (type === "hunk" || type === "note") rows.push({ type, text });
    else if (type === "add") rows.push({ type, newLine: newLine++, text: text.slice(1) });
    else if (type === "del") rows.push({ type, oldLine: oldLine++, text: text.slice(1) });
    else if (type === "ctx") {
      const line = text.replace(/^ /, "");
      if (line || rows.length > 0) rows.push({ type, oldLine: oldLine++, newLine: newLine++, text: line });
    }
  }
  return rows;
}

/** Sets each run of removed lines beside the run of added lines that follows it. */
export function splitDiffRows(rows: readonly DiffRow[]): SplitPair[] {
  const pairs: SplitPair[] = [];
  let at = 0;
  const takeRun = (type: DiffRow["type"]) => {
    const start = at;
    while (rows[at]?.type === type || (at > start && rows[at]?.type === "note")) at++;
    return rows.slice(start, at);
  };
  while (at < rows.length) {
    const removed = takeRun("del");
    const added = takeRun("add");
    const length = Math.max(removed.length, added.length);
    for (let index = 0; index < length; index++) pairs.push({ left: removed[index], right: added[index] });
    if (length === 0) pairs.push({ left: rows[at], right: rows[at++] });
  }
  return pairs;
}

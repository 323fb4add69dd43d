// The review reads the transcript alone: its diffs are the agent's own, and no file is read from disk.

import { readText } from "../../base/read";
import { containsQuery } from "../../base/text";
import { type ChangeSummary, collectChanges, type FileChange, turnChanges } from "../../chat/changes";
import type { ChatItem, ToolBlock } from "../../chat/state";
import { summarizeToolCall } from "../../chat/toolSummary";
import { type DiffRow, parseUnifiedDiff } from "./diffRows";

export type ReviewScope = "all" | "turn";

/** The counts add up every call that changed the file; the status and the rows are those of the last one. */
export interface ReviewFile extends FileChange {
  status: "A" | "M";
  /** The same list for as long as the last call is the same. */
  rows: readonly DiffRow[];
}

/** The last turn's changes, when they are asked for and there are any; else all. */
export function changeSet(items: readonly ChatItem[], scope: ReviewScope): ChangeSummary {
  if (scope === "turn") {
    const changes = turnChanges(
      items,
      items.findLastIndex((item) => item.kind === "assistant"),
    );
    if (changes.files.length > 0) return changes;
  }
  return collectChanges(items);
}

const rowsByTool = new WeakMap<ToolBlock, DiffRow[]>();

function rowsOf(tool: ToolBlock): DiffRow[] {
  let rows = rowsByTool.get(tool);
  if (!rows) {
    const fallback = readText(tool.args.content) ?? readText(tool.args.newText) ?? tool.output ?? "";
    rows = parseUnifiedDiff(tool.diff ?? "", fallback, tool.name === "write");
    rowsByTool.set(tool, rows);
  }
  return rows;
}

export function reviewFiles(changes: ChangeSummary, edits: readonly ToolBlock[]): ReviewFile[] {
  // Both scopes reach to the transcript's end. Going by path also holds when calls have no id, or share one.
  const lastCalls = new Map(edits.map((tool) => [summarizeToolCall(tool.name, tool.args), tool]));
  return changes.files.map((file) => {
    const tool = lastCalls.get(file.path);
    return { ...file, status: tool?.name === "write" ? "A" : "M", rows: tool ? rowsOf(tool) : [] };
  });
}

export function filterFiles(files: readonly ReviewFile[], query: string): ReviewFile[] {
  return files.filter((file) => containsQuery(query, file.path));
}

export function isSelected(file: FileChange, selectedToolId: string | null | undefined): boolean {
  return file.toolId !== "" && file.toolId === selectedToolId;
}

// Which files the agent changed, and by how many lines.
import { type JsonObject, readObject, readText } from "../base/read";
import { rememberByParts } from "../base/remember";
import { classifyDiff, splitLines } from "./diffLines";
import type { ChatItem, ContentBlock, ToolBlock } from "./state";
import { summarizeToolCall } from "./toolSummary";

export interface LineCounts {
  added: number;
  removed: number;
}

export interface FileChange extends LineCounts {
  path: string;
  /** The last tool call that changed the file. */
  toolId: string;
}

export interface ChangeSummary extends LineCounts {
  /** In the order of their first change. */
  files: readonly FileChange[];
}

export function lineCount(text = ""): number {
  return splitLines(text).length;
}

function sumCounts(counts: readonly LineCounts[]): LineCounts {
  return {
    added: counts.reduce((sum, { added }) => sum + added, 0),
    removed: counts.reduce((sum, { removed }) => sum + removed, 0),
  };
}

function replacementCounts(edit: unknown): LineCounts {
  const { oldText, newText } = readObject(edit);
  return { added: lineCount(readText(newText)), removed: lineCount(readText(oldText)) };
}

/** By the call's diff when that shows a change, else by its arguments; undefined when neither tells. */
export function changeCounts(name: string, args: JsonObject, diff = ""): LineCounts | undefined {
  const lines = classifyDiff(diff);
  const added = lines.filter((line) => line.kind === "add").length;
  const removed = lines.filter((line) => line.kind === "del").length;
  if (added > 0 || removed > 0) return { added, removed };
  if (name === "write" && typeof args.content === "string") return { added: lineCount(args.content), removed: 0 };
  if (name !== "edit") return undefined;
  if (Array.isArray(args.edits)) return sumCounts(args.edits.map(replacementCounts));
  return typeof args.oldText === "string" || typeof args.newText === "string" ? replacementCounts(args) : undefined;
}

/** A write or an edit that succeeded. */
export function isFileChange(block: ContentBlock): block is ToolBlock {
  return block.kind === "tool" && block.status === "done" && (block.name === "edit" || block.name === "write");
}

const changeByTool = new WeakMap<ToolBlock, FileChange>();

function changeOf(tool: ToolBlock): FileChange {
  let change = changeByTool.get(tool);
  if (!change) {
    const counts = changeCounts(tool.name, tool.args, tool.diff) ?? { added: 0, removed: 0 };
    change = { path: summarizeToolCall(tool.name, tool.args), toolId: tool.id, ...counts };
    changeByTool.set(tool, change);
  }
  return change;
}

const NO_CHANGES: ChangeSummary = { files: [], added: 0, removed: 0 };

const summarize = rememberByParts((tools: readonly ToolBlock[]): ChangeSummary => {
  const byPath = new Map<string, FileChange>();
  for (const change of tools.map(changeOf)) {
    const { path, toolId } = change;
    const earlier = byPath.get(path);
    if (earlier) byPath.set(path, { path, toolId: toolId || earlier.toolId, ...sumCounts([earlier, change]) });
    else if (path !== "") byPath.set(path, change);
  }
  const files = [...byPath.values()];
  return { files, ...sumCounts(files) };
});

/** Cheap enough for every frame, and the summary keeps its identity until a file changes: a view can memoise on it. */
export function collectChanges(items: readonly ChatItem[]): ChangeSummary {
  const tools: ToolBlock[] = [];
  for (const item of items) {
    if (item.kind !== "assistant") continue;
    for (const block of item.blocks) if (isFileChange(block)) tools.push(block);
  }
  return tools.length > 0 ? summarize(tools) : NO_CHANGES;
}

/** The changes from the start of an item's turn up to that item. */
export function turnChanges(items: readonly ChatItem[], index: number): ChangeSummary {
  let start = index + 1;
  while (start > 0 && items[start - 1]?.kind !== "user") start--;
  return collectChanges(items.slice(start, index + 1));
}

import { rememberByParts } from "../../base/remember";
import type { ChatItem, ToolBlock } from "../../chat/state";

const NO_TOOLS: readonly ToolBlock[] = [];
const sameList = rememberByParts((tools: readonly ToolBlock[]) => tools);

/** Every tool call of the transcript. The list keeps its identity while only text streams in. */
export function toolBlocks(items: readonly ChatItem[]): readonly ToolBlock[] {
  const tools: ToolBlock[] = [];
  for (const item of items) {
    if (item.kind !== "assistant") continue;
    for (const block of item.blocks) if (block.kind === "tool") tools.push(block);
  }
  return tools.length > 0 ? sameList(tools) : NO_TOOLS;
}

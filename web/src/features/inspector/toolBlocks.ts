import { rememberByParts } from "../../base/remember";
import type { ChatItem, ToolBlock } from "../../chat/state";

const NO_TOOLS: readonly ToolBlock[] = [];
const sameList = rememberByParts((tools: readonly ToolBlock[]) => tools);

/** The transcript's tool calls, or the wanted ones. The list keeps its identity until one of them changes. */
export function toolBlocks(items: readonly ChatItem[], wanted = (_tool: ToolBlock) => true): readonly ToolBlock[] {
  const tools: ToolBlock[] = [];
  for (const item of items) {
    if (item.kind !== "assistant") continue;
    for (const block of item.blocks) if (block.kind === "tool" && wanted(block)) tools.push(block);
  }
  return tools.length > 0 ? sameList(tools) : NO_TOOLS;
}

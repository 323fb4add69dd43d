import { type AgentMessage, MEMORY_REVIEW_TYPE } from "../agent/protocol";
import { readBashResult } from "../agent/responses";
import { asText, readNumber, readText } from "../base/read";
import { finishedBlocks, messageOutcome, shellOutcome, toolOutcome, userFields } from "./messages";
import type { ChatItem, ToolBlock } from "./state";

function itemFromMessage(message: AgentMessage, id: string, reviewing: boolean): ChatItem | undefined {
  switch (message.role) {
    case "user": {
      const user = userFields(message);
      return user.text || user.images ? { ...user, id } : undefined;
    }
    case "assistant": {
      const blocks = finishedBlocks(message, reviewing);
      if (!Array.isArray(message.content) || (reviewing && blocks.length === 0)) return undefined;
      return { kind: "assistant", id, blocks, streaming: false, ...messageOutcome(message) };
    }
    case "compactionSummary":
      return {
        kind: "compaction",
        id,
        status: "done",
        reason: "unknown",
        tokensBefore: readNumber(message.tokensBefore),
      };
    case "bashExecution":
      return {
        kind: "shell",
        id,
        command: readText(message.command) ?? "",
        excludeFromContext: message.excludeFromContext === true || undefined,
        ...shellOutcome(readBashResult(message)),
      };
    default:
      return undefined;
  }
}

/** The items of a saved conversation. An item's id is "h" and its message's position, counted from 1. */
export function loadHistory(messages: readonly AgentMessage[]): ChatItem[] {
  const items: ChatItem[] = [];
  // These blocks were made just now and nobody else has seen them, so their results can be written in place.
  const tools = new Map<string, ToolBlock>();
  let reviewing = false;
  for (const [index, message] of messages.entries()) {
    if (message.role === "user") reviewing = false;
    if (message.role === "custom" && message.customType === MEMORY_REVIEW_TYPE) reviewing = true;
    if (message.role === "toolResult" && message.toolCallId) {
      const tool = tools.get(asText(message.toolCallId));
      if (tool) Object.assign(tool, toolOutcome(message.isError, message.content));
    }
    const item = itemFromMessage(message, `h${index + 1}`, reviewing);
    if (item) items.push(item);
    if (item?.kind !== "assistant") continue;
    for (const block of item.blocks) {
      if (block.kind !== "tool") continue;
      // Nothing of a saved conversation is still running: a call whose result does not follow has failed.
      block.status = "error";
      tools.set(block.id, block);
    }
  }
  return items;
}

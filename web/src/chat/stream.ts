import { asText, isObject, type JsonObject, readText } from "../base/read";
import { MAX_BLOCKS, pendingTool } from "./messages";
import type { ContentBlock } from "./state";

function textOf(kind: "text" | "thinking", block: ContentBlock | undefined): string {
  return block?.kind === kind ? block.text : "";
}

function nextBlock(event: JsonObject, block: ContentBlock | undefined): ContentBlock | undefined {
  switch (event.type) {
    case "text_start":
      return { kind: "text", text: "" };
    case "text_delta":
      return { kind: "text", text: textOf("text", block) + asText(event.delta) };
    case "text_end":
      return { kind: "text", text: readText(event.content) ?? textOf("text", block) };
    case "thinking_start":
      return { kind: "thinking", text: "" };
    case "thinking_delta":
      return { kind: "thinking", text: textOf("thinking", block) + asText(event.delta) };
    case "thinking_end":
      return { kind: "thinking", text: readText(event.content) ?? textOf("thinking", block) };
    case "toolcall_start":
      return pendingTool({ id: event.id, name: event.toolName });
    case "toolcall_end": {
      if (!isObject(event.toolCall)) return undefined;
      const tool = pendingTool(event.toolCall);
      if (block?.kind !== "tool") return tool;
      return { ...tool, id: asText(event.toolCall.id, block.id), status: block.status, output: block.output };
    }
    default:
      return undefined;
  }
}

/** The blocks of a growing message after one more event; the same list when the event changes nothing. */
export function applyStreamEvent(blocks: readonly ContentBlock[], event: JsonObject): readonly ContentBlock[] {
  const slot = typeof event.contentIndex === "number" ? event.contentIndex : blocks.length;
  if (!Number.isInteger(slot) || slot < 0 || slot >= MAX_BLOCKS) return blocks;
  const block = nextBlock(event, blocks[slot]);
  if (!block) return blocks;
  const next = blocks.slice();
  while (next.length < slot) next.push({ kind: "text", text: "" });
  next[slot] = block;
  return next;
}

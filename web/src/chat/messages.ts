// How the parts of the agent's messages become parts of items, alike for live records and for saved history.
import { imagesOfContent, textOfContent } from "../agent/content";
import type { AgentMessage } from "../agent/protocol";
import type { BashResult } from "../agent/responses";
import { asText, type JsonObject, readList, readObject, readText } from "../base/read";
import { cutText, isLongerThan } from "../base/text";
import { stripCoworkPrefix } from "./cowork";
import type { AssistantItem, ContentBlock, ShellItem, ToolBlock, UserItem } from "./state";

const OUTPUT_CAP = 40_000;

/**
 * The most blocks one message can hold. An agent's message is a few texts and thoughts and at most some hundreds of
 * tool calls; past that a slot can only be meant to fill the page with empty blocks, so it is ignored. The bound is on
 * the whole message, not on one step, or a burst of small skips would still build millions.
 */
export const MAX_BLOCKS = 1024;

/** Keeps a long-running command from growing the conversation without bound. */
export function capOutput(text: string): string {
  return isLongerThan(text, OUTPUT_CAP) ? `${cutText(text, OUTPUT_CAP)}\n…` : text;
}

export function userFields(message: AgentMessage): Omit<UserItem, "id"> {
  const text = stripCoworkPrefix(textOfContent(message.content));
  return { kind: "user", text, images: imagesOfContent(message.content) };
}

/** A tool step that has not started, from a call's `id`, `name` and `arguments`. */
export function pendingTool(call: JsonObject): ToolBlock {
  const args = readObject(call.arguments);
  return { kind: "tool", id: asText(call.id), name: asText(call.name, "tool"), args, status: "pending" };
}

export function isUnfinishedTool(block: ContentBlock): block is ToolBlock {
  return block.kind === "tool" && (block.status === "pending" || block.status === "running");
}

function blockFromPart(part: JsonObject, previous?: ContentBlock): ContentBlock | undefined {
  switch (part.type) {
    case "text":
      return { kind: "text", text: readText(part.text) ?? "" };
    case "thinking": {
      const text = readText(part.thinking) ?? "";
      return part.redacted === true && text === "" ? undefined : { kind: "thinking", text };
    }
    case "toolCall": {
      const tool = pendingTool(part);
      if (previous?.kind !== "tool" || previous.id !== tool.id) return tool;
      return { ...tool, status: previous.status, output: previous.output, diff: previous.diff };
    }
    default:
      return undefined;
  }
}

/** The blocks of a finished message. A tool step keeps the progress it has among the `streamed` blocks. */
export function finishedBlocks(
  message: AgentMessage,
  review: boolean,
  streamed: readonly ContentBlock[] = [],
): ContentBlock[] {
  return readList(message.content)
    .slice(0, MAX_BLOCKS)
    .flatMap((part, index) => blockFromPart(readObject(part), streamed[index]) ?? [])
    .filter((block) => !review || block.kind === "tool");
}

export function messageOutcome(message: AgentMessage): Pick<AssistantItem, "aborted" | "error"> {
  if (message.stopReason === "aborted") return { aborted: true };
  return message.stopReason === "error" ? { error: readText(message.errorMessage) || "error" } : {};
}

export function toolOutcome(isError: unknown, content: unknown): Pick<ToolBlock, "status" | "output"> {
  return { status: isError ? "error" : "done", output: capOutput(textOfContent(content)) };
}

export function shellOutcome(result: BashResult): Pick<ShellItem, "status" | "output" | "exitCode" | "truncated"> {
  const ended = result.exitCode === 0 ? "done" : "failed";
  return {
    status: result.cancelled ? "cancelled" : ended,
    output: capOutput(result.output),
    exitCode: result.exitCode,
    truncated: result.truncated || undefined,
  };
}

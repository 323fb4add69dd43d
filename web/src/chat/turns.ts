// How the assistant's items are gathered and cut for display.
import { rememberByParts } from "../base/remember";
import type { AssistantItem, ChatItem, ContentBlock, ThinkingBlock, ToolBlock } from "./state";

export type ActivityBlock = ThinkingBlock | ToolBlock;

export type Segment =
  | { kind: "text"; key: string; text: string }
  | { kind: "activity"; key: string; blocks: readonly ActivityBlock[]; isLast: boolean };

function isBlank(block: ContentBlock): boolean {
  return block.kind !== "tool" && !/\S/.test(block.text);
}

function usesTools(item: AssistantItem): boolean {
  return item.blocks.some((block) => block.kind === "tool");
}

function isSoundAssistant(item: ChatItem): item is AssistantItem {
  return item.kind === "assistant" && !item.error && !item.aborted;
}

export function isPureTextAnswer(item: ChatItem): boolean {
  if (!isSoundAssistant(item) || usesTools(item)) return false;
  return item.blocks.some((block) => block.kind === "text" && !isBlank(block));
}

const merge = rememberByParts(
  (run: readonly AssistantItem[]): AssistantItem => ({
    kind: "assistant",
    id: run[0]?.id ?? "",
    blocks: run.flatMap((item) => item.blocks),
    streaming: run.at(-1)?.streaming ?? false,
    review: run[0]?.review,
  }),
);

function groupRun(run: readonly AssistantItem[]): readonly AssistantItem[] {
  const last = run.at(-1);
  if (!last || !run.some(usesTools)) return run;
  return isPureTextAnswer(last) ? [merge(run.slice(0, -1)), last] : [merge(run)];
}

/**
 * A turn in which the agent used tools becomes one activity item, followed by its final answer.
 * A merged item has the id of its first part, and keeps its identity for as long as all its parts do.
 */
export function groupTurns(items: readonly ChatItem[]): ChatItem[] {
  const grouped: ChatItem[] = [];
  let run: AssistantItem[] = [];
  const closeRun = () => {
    for (const item of groupRun(run)) grouped.push(item);
    run = [];
  };
  for (const item of items) {
    if (isSoundAssistant(item)) {
      if (run[0]?.review !== item.review) closeRun();
      run.push(item);
    } else {
      closeRun();
      grouped.push(item);
    }
  }
  closeRun();
  return grouped;
}

/** Of two neighbours that `groupTurns` has answered: whether they are a turn's activity and its final answer. */
export function leadsTo(activity: ChatItem, answer: ChatItem): activity is AssistantItem {
  return isSoundAssistant(activity) && !activity.review && isPureTextAnswer(answer) && usesTools(activity);
}

/**
 * A message as its texts, with the thinking and tool steps between them gathered into groups.
 * Keys name the blocks' positions, counted from `firstPosition`.
 */
export function splitSegments(blocks: readonly ContentBlock[], firstPosition = 0): Segment[] {
  const segments: Segment[] = [];
  let group: { key: string; blocks: ActivityBlock[] } | undefined;
  const closeGroup = (isLast: boolean) => {
    if (group && group.blocks.length > 0) segments.push({ kind: "activity", ...group, isLast });
    group = undefined;
  };
  for (const [index, block] of blocks.entries()) {
    if (block.kind !== "text") {
      group ??= { key: `act-${firstPosition + index}`, blocks: [] };
      if (!isBlank(block)) group.blocks.push(block);
    } else if (!isBlank(block)) {
      closeGroup(false);
      segments.push({ kind: "text", key: `txt-${firstPosition + index}`, text: block.text });
    }
  }
  closeGroup(true);
  return segments;
}

// The steps from one state to the next that the reducer is made of. Searches run from the end, where the action is,
// and an edit that finds nothing to change answers the state it was given.
import { isUnfinishedTool } from "./messages";
import type { ChatItem, ChatState, NoticeLevel, ShellItem, ToolBlock } from "./state";

type WithoutId<Item> = Item extends ChatItem ? Omit<Item, "id"> : never;

export function withFields(state: ChatState, fields: Partial<ChatState>): ChatState {
  const changed = Object.entries(fields).some(([name, value]) => Reflect.get(state, name) !== value);
  return changed ? { ...state, ...fields } : state;
}

/** `filter`, but the same list when nothing is dropped. */
export function keepWhere<Element>(list: readonly Element[], keep: (element: Element) => boolean): readonly Element[] {
  return list.every(keep) ? list : list.filter(keep);
}

export function appendItem(state: ChatState, item: WithoutId<ChatItem>): ChatState {
  return { ...state, items: [...state.items, { ...item, id: `i${state.nextId}` }], nextId: state.nextId + 1 };
}

export function appendNotice(state: ChatState, level: NoticeLevel, text: string): ChatState {
  return appendItem(state, { kind: "notice", level, text });
}

export function replaceItem(state: ChatState, index: number, item: ChatItem): ChatState {
  if (state.items[index] === item) return state;
  // This runs for every streamed delta; `slice` is one block copy, however long the conversation is.
  const items = state.items.slice();
  items[index] = item;
  return { ...state, items };
}

export function updateShell(state: ChatState, id: string, update: (item: ShellItem) => ShellItem): ChatState {
  const index = state.items.findLastIndex((item) => item.kind === "shell" && item.id === id);
  const item = state.items[index];
  return item?.kind === "shell" ? replaceItem(state, index, update(item)) : state;
}

export function updateTool(state: ChatState, id: string, update: (tool: ToolBlock) => ToolBlock): ChatState {
  for (let index = state.items.length - 1; index >= 0; index--) {
    const item = state.items[index];
    if (item?.kind !== "assistant") continue;
    const slot = item.blocks.findIndex((block) => block.kind === "tool" && block.id === id);
    const tool = item.blocks[slot];
    if (tool?.kind === "tool")
      return replaceItem(state, index, { ...item, blocks: item.blocks.with(slot, update(tool)) });
  }
  return state;
}

function interrupted(item: ChatItem): ChatItem {
  if (item.kind === "compaction" && item.status === "running") return { ...item, status: "aborted" };
  if (item.kind !== "assistant" || !(item.streaming || item.blocks.some(isUnfinishedTool))) return item;
  const blocks = item.blocks.map((block) => (isUnfinishedTool(block) ? { ...block, status: "error" as const } : block));
  return { ...item, streaming: false, blocks };
}

export function mapItems(state: ChatState, change: (item: ChatItem) => ChatItem): ChatState {
  const items = state.items.map(change);
  return items.every((item, index) => item === state.items[index]) ? state : { ...state, items };
}

/** The agent works no longer, so whatever it had begun will never be finished. */
export function endRun(state: ChatState): ChatState {
  return withFields(mapItems(state, interrupted), {
    running: false,
    compacting: false,
    queued: keepWhere(state.queued, () => false),
    permissionMeta: undefined,
    questionMeta: undefined,
  });
}

import type { AgentDialog, ChatItem } from "../../../chat/state";
import { dialogMeta } from "../../../chat/uiRequests";

interface DialogPlacement {
  byTool: ReadonlyMap<string, readonly AgentDialog[]>;
  loose: readonly AgentDialog[];
}

const NO_DIALOGS: DialogPlacement = { byTool: new Map(), loose: [] };

/**
 * A dialog goes under the step of its tool call, else under that of the subagent that made the call, else it is loose.
 * Without dialogs the answer is always the same object.
 */
export function placeDialogs(items: readonly ChatItem[], dialogs: readonly AgentDialog[]): DialogPlacement {
  if (dialogs.length === 0) return NO_DIALOGS;
  const blocks = items.flatMap((item) => (item.kind === "assistant" ? item.blocks : []));
  const steps = new Set(blocks.flatMap((block) => (block.kind === "tool" ? block.id : [])));
  const byTool = new Map<string, AgentDialog[]>();
  const loose: AgentDialog[] = [];
  for (const dialog of dialogs) {
    const meta = dialogMeta(dialog);
    const step = [meta?.toolCallId, meta?.parentToolCallId].find((id) => id !== undefined && steps.has(id));
    if (step === undefined) loose.push(dialog);
    else byTool.set(step, [...(byTool.get(step) ?? []), dialog]);
  }
  return { byTool, loose };
}

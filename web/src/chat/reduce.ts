import { appendNotice, endRun, keepWhere, mapItems, updateShell, withFields } from "./edits";
import { loadHistory } from "./history";
import { shellOutcome } from "./messages";
import { applyRecord } from "./records";
import { type ChatAction, type ChatItem, type ChatState, emptyChat, type ShellItem } from "./state";

function cancelShell(item: ChatItem): ChatItem {
  return item.kind === "shell" && item.status === "running" ? { ...item, status: "cancelled" } : item;
}

/**
 * The only way a conversation changes. It is pure and never throws, whatever the agent sent. Items that the action does
 * not touch keep their identity, and so does the state when nothing changed.
 */
export function reduceChat(state: ChatState, action: ChatAction): ChatState {
  switch (action.type) {
    case "record":
      return applyRecord(state, action.rec);
    case "reset":
      return { ...emptyChat(), capabilities: state.capabilities };
    case "load":
      return {
        ...emptyChat(),
        capabilities: state.capabilities,
        todos: state.todos,
        items: loadHistory(action.messages),
        nextId: action.messages.length + 1,
      };
    case "dialog_done":
      return withFields(state, { dialogs: keepWhere(state.dialogs, (dialog) => dialog.id !== action.id) });
    case "notice":
      return appendNotice(state, action.level, action.text);
    case "stopped":
      return withFields(mapItems(endRun(state), cancelShell), { dialogs: keepWhere(state.dialogs, () => false) });
    case "shell_start": {
      const { id, command } = action;
      const excludeFromContext = action.excludeFromContext || undefined;
      const item: ShellItem = { kind: "shell", id, command, status: "running", output: "", excludeFromContext };
      return { ...state, items: [...state.items, item] };
    }
    case "shell_end":
      return updateShell(state, action.id, (item) => ({ ...item, ...shellOutcome(action.result) }));
    case "shell_failed":
      return updateShell(state, action.id, (item) => ({
        ...item,
        status: "failed",
        output: item.output ? `${item.output}\n${action.message}` : action.message,
      }));
  }
}

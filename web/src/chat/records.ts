// What each event of the agent does to the conversation. Fields are read one by one, so a bad one never costs the rest.
import { textOfContent } from "../agent/content";
import { type AgentMessage, type AgentRecord, MEMORY_REVIEW_TYPE } from "../agent/protocol";
import { readQueue } from "../agent/responses";
import { asText, type JsonObject, readNumber, readObject, readOneOf, readText } from "../base/read";
import { appendItem, appendNotice, endRun, keepWhere, replaceItem, updateShell, updateTool, withFields } from "./edits";
import { capOutput, finishedBlocks, messageOutcome, toolOutcome, userFields } from "./messages";
import type { ChatItem, ChatState, CompactionItem, ShellItem } from "./state";
import { applyStreamEvent } from "./stream";
import { applyUiRequest, dialogMeta, dropToolDialogs } from "./uiRequests";

function isAssistant(item: ChatItem): boolean {
  return item.kind === "assistant";
}

function startMessage(state: ChatState, message: AgentMessage): ChatState {
  if (message.role === "user") return appendItem(state, userFields(message));
  if (message.role !== "assistant") return state;
  return appendItem(state, { kind: "assistant", blocks: [], streaming: true, review: state.reviewing || undefined });
}

function updateMessage(state: ChatState, event: JsonObject): ChatState {
  const index = state.items.findLastIndex(isAssistant);
  const item = state.items[index];
  if (item?.kind !== "assistant") return state;
  if (item.review && /^(text|thinking)_/.test(asText(event.type))) return state;
  const blocks = applyStreamEvent(item.blocks, event);
  return blocks === item.blocks ? state : replaceItem(state, index, { ...item, blocks });
}

function endMessage(state: ChatState, message: AgentMessage): ChatState {
  const index = state.items.findLastIndex(isAssistant);
  const item = state.items[index];
  if (message.role !== "assistant" || item?.kind !== "assistant") return state;
  const blocks = finishedBlocks(message, item.review === true, item.blocks);
  if (item.review && blocks.length === 0 && message.stopReason !== "error") {
    return { ...state, items: state.items.toSpliced(index, 1) };
  }
  return replaceItem(state, index, { ...item, blocks, streaming: false, ...messageOutcome(message) });
}

function endTool(state: ChatState, record: AgentRecord): ChatState {
  const id = asText(record.toolCallId);
  const result = readObject(record.result);
  const diff = readText(readObject(result.details).diff);
  return updateTool(withFields(state, { dialogs: dropToolDialogs(state.dialogs, id) }), id, (tool) => ({
    ...tool,
    ...toolOutcome(record.isError, result.content),
    diff: diff === undefined ? tool.diff : capOutput(diff),
  }));
}

function compactionReason(record: AgentRecord): CompactionItem["reason"] {
  return readOneOf(record.reason, ["manual", "threshold", "overflow"]) ?? "unknown";
}

function endCompaction(state: ChatState, record: AgentRecord): ChatState {
  const result = readObject(record.result);
  const unlessFailed = record.aborted ? "aborted" : "done";
  const ended: Omit<CompactionItem, "id"> = {
    kind: "compaction",
    status: record.errorMessage ? "failed" : unlessFailed,
    reason: compactionReason(record),
    tokensBefore: readNumber(result.tokensBefore),
    tokensAfter: readNumber(result.estimatedTokensAfter),
    error: readText(record.errorMessage) || undefined,
  };
  const index = state.items.findLastIndex((item) => item.kind === "compaction");
  const last = state.items[index];
  const next = { ...state, compacting: false };
  if (last?.kind !== "compaction" || last.status !== "running") return appendItem(next, ended);
  return replaceItem(next, index, { ...ended, id: last.id });
}

/**
 * Shell items whose output has reached the cap. A command that prints on and on sends an update for every piece, and
 * telling whether a text is longer than the cap means counting its characters; an item in here drops the piece at once.
 * Items never change once made, so the set cannot go stale.
 */
const cappedShells = new WeakSet<ShellItem>();

export function applyRecord(state: ChatState, record: AgentRecord): ChatState {
  switch (record.type) {
    case "message_update":
      return updateMessage(state, readObject(record.assistantMessageEvent));
    case "message_start":
      return startMessage(state, readObject(record.message));
    case "message_end":
      return endMessage(state, readObject(record.message));
    case "agent_start":
      return withFields(state, { running: true });
    case "agent_settled":
      // An extension's own dialog outlives the run; one that asks about a tool call cannot.
      return withFields(endRun(state), {
        reviewing: false,
        dialogs: keepWhere(state.dialogs, (dialog) => !dialogMeta(dialog)),
      });
    case "entry_appended":
      return readObject(record.entry).customType === MEMORY_REVIEW_TYPE
        ? withFields(state, { reviewing: true })
        : state;
    case "tool_execution_start":
      return updateTool(state, asText(record.toolCallId), (tool) => ({
        ...tool,
        status: "running",
        args: Object.keys(tool.args).length > 0 ? tool.args : readObject(record.args),
      }));
    case "tool_execution_update":
      return updateTool(state, asText(record.toolCallId), (tool) => ({
        ...tool,
        status: "running",
        output: capOutput(textOfContent(readObject(record.partialResult).content)),
      }));
    case "tool_execution_end":
      return endTool(state, record);
    case "bash_execution_update":
      return updateShell(state, asText(record.id), (item) => {
        // Once capped, the output stays as it is, and so does the item.
        if (cappedShells.has(item)) return item;
        const whole = item.output + asText(record.delta);
        const output = capOutput(whole);
        if (output === item.output) return item;
        const updated = { ...item, output };
        if (output.length !== whole.length) cappedShells.add(updated);
        return updated;
      });
    case "queue_update":
      return { ...state, queued: readQueue(record) };
    case "compaction_start":
      return appendItem(
        { ...state, compacting: true },
        { kind: "compaction", status: "running", reason: compactionReason(record) },
      );
    case "compaction_end":
      return endCompaction(state, record);
    case "auto_retry_end":
      return record.success === false ? appendNotice(state, "error", asText(record.finalError)) : state;
    case "session_info_changed":
      return withFields(state, { sessionName: readText(record.name) });
    case "extension_error":
      return appendNotice(state, "error", `${asText(record.event)}: ${asText(record.error)}`);
    case "extension_ui_request":
      return applyUiRequest(state, record);
    default:
      return state;
  }
}

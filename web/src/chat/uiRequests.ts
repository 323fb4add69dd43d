// What the agent's extensions ask of the interface: dialogs, notices, status texts and widgets.
import { type AgentRecord, STATUS_KEYS } from "../agent/protocol";
import {
  type PermissionMeta,
  parseCapabilities,
  parsePermissionMeta,
  parseQuestionMeta,
  parseTodosStatus,
  type QuestionMeta,
} from "../agent/statusPayloads";
import { asText, readNumber, readOneOf, readText, readTexts } from "../base/read";
import { appendNotice, keepWhere, withFields } from "./edits";
import type { AgentDialog, ChatState, ExtensionWidget } from "./state";

export function permissionMatches(meta: PermissionMeta, options: readonly string[] = []): boolean {
  const { once, session, deny } = meta.choices;
  return [once, session, deny].every((label) => label === undefined || options.includes(label));
}

export function questionMatches(meta: QuestionMeta, options: readonly string[] = []): boolean {
  return options.length === meta.options.length && meta.options.every(({ label }, index) => label === options[index]);
}

/** What ties a dialog to a tool call, when anything does. */
export function dialogMeta(dialog: AgentDialog): PermissionMeta | QuestionMeta | undefined {
  return dialog.permission ?? dialog.question;
}

/** The dialogs that are still of use once this tool call has ended. */
export function dropToolDialogs(dialogs: readonly AgentDialog[], toolCallId: string): readonly AgentDialog[] {
  return keepWhere(dialogs, (dialog) => {
    const meta = dialogMeta(dialog);
    return meta?.toolCallId !== toolCallId && meta?.parentToolCallId !== toolCallId;
  });
}

function dialogFromRequest(request: AgentRecord, method: AgentDialog["method"]): AgentDialog {
  return {
    id: asText(request.id),
    method,
    title: asText(request.title),
    message: readText(request.message),
    options: Array.isArray(request.options) ? request.options.map((option) => asText(option)) : undefined,
    placeholder: readText(request.placeholder),
    prefill: readText(request.prefill),
    timeout: readNumber(request.timeout),
  };
}

/** Waiting details belong to the very next dialog or to none. */
function openDialog(state: ChatState, dialog: AgentDialog): ChatState {
  const { permissionMeta, questionMeta } = state;
  if (dialog.method === "select") {
    if (permissionMeta && permissionMatches(permissionMeta, dialog.options)) dialog.permission = permissionMeta;
    if (questionMeta && questionMatches(questionMeta, dialog.options)) dialog.question = questionMeta;
  }
  return { ...state, dialogs: [...state.dialogs, dialog], permissionMeta: undefined, questionMeta: undefined };
}

/** Undefined removes the key. */
function withEntry<Value>(map: ReadonlyMap<string, Value>, key: string, value?: Value): ReadonlyMap<string, Value> {
  if (map.get(key) === value) return map;
  const next = new Map(map);
  if (value === undefined) next.delete(key);
  else next.set(key, value);
  return next;
}

function statusFields(state: ChatState, key: string, text: string | undefined): Partial<ChatState> {
  switch (key) {
    case STATUS_KEYS.permission:
      return { permissionMeta: parsePermissionMeta(text ?? "") };
    case STATUS_KEYS.question:
      return { questionMeta: parseQuestionMeta(text ?? "") };
    case STATUS_KEYS.todos:
      return { todos: text === undefined ? [] : (parseTodosStatus(text) ?? state.todos) };
    case STATUS_KEYS.capabilities:
      return { capabilities: parseCapabilities(text ?? "") ?? state.capabilities };
    default:
      return { status: withEntry(state.status, key, text || undefined) };
  }
}

function widgetFromRequest(request: AgentRecord): ExtensionWidget | undefined {
  const lines = readTexts(request.widgetLines);
  return lines.length > 0
    ? { lines, placement: request.widgetPlacement === "belowEditor" ? "below" : "above" }
    : undefined;
}

export function applyUiRequest(state: ChatState, request: AgentRecord): ChatState {
  const { method, statusKey, widgetKey, text } = request;
  switch (method) {
    case "select":
    case "confirm":
    case "input":
    case "editor":
      return openDialog(state, dialogFromRequest(request, method));
    case "notify":
      return appendNotice(
        state,
        readOneOf(request.notifyType, ["error", "warning"]) ?? "info",
        asText(request.message),
      );
    case "setStatus":
      if (typeof statusKey !== "string") return state;
      return withFields(state, statusFields(state, statusKey, readText(request.statusText)));
    case "set_editor_text":
      if (typeof text !== "string") return state;
      return { ...state, editorText: { n: (state.editorText?.n ?? 0) + 1, text } };
    case "setWidget":
      if (typeof widgetKey !== "string") return state;
      return withFields(state, { widgets: withEntry(state.widgets, widgetKey, widgetFromRequest(request)) });
    default:
      return state;
  }
}

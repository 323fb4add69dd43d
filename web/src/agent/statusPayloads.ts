// The JSON texts that the agent sends under its reserved status keys. Each reader answers undefined for a bad one.
import { parseJson, readList, readNumber, readObject, readOneOf, readText } from "../base/read";

export interface PermissionMeta {
  toolCallId: string;
  tool: string;
  why: string;
  /** What will run. */
  call: string;
  parentToolCallId?: string;
  /** The dialog's option labels, by meaning. */
  choices: { once: string; session?: string; deny: string };
}

export interface QuestionOption {
  label: string;
  description?: string;
}

export interface QuestionMeta {
  toolCallId: string;
  header: string;
  question: string;
  /** Counted from 1. */
  index: number;
  total: number;
  options: readonly QuestionOption[];
  multiple: boolean;
  /** The user may type an answer of their own. */
  custom: boolean;
  parentToolCallId?: string;
}

const TODO_STATUSES = ["pending", "in_progress", "completed", "cancelled"] as const;
const TODO_PRIORITIES = ["high", "medium", "low"] as const;

export interface TodoItem {
  content: string;
  status: (typeof TODO_STATUSES)[number];
  priority: (typeof TODO_PRIORITIES)[number];
}

export type AgentShell = "bash" | "powershell";

export interface AgentTool {
  name: string;
  description: string;
  active: boolean;
  source: string;
}

export interface McpServer {
  name: string;
  tools: number;
  status: "connecting" | "connected";
}

export interface AgentCapabilities {
  platform: string;
  shell: AgentShell;
  tools: readonly AgentTool[];
  mcp: readonly McpServer[];
}

function isText(value: unknown): value is string {
  return typeof value === "string";
}

function isFilledText(value: unknown): value is string {
  return isText(value) && value.trim() !== "";
}

function isOptionalText(value: unknown): value is string | undefined {
  return value === undefined || isText(value);
}

export function parsePermissionMeta(text: string): PermissionMeta | undefined {
  const { toolCallId, tool, why, call, parentToolCallId, choices } = readObject(parseJson(text));
  const { once, session, deny } = readObject(choices);
  if (!isText(toolCallId) || !isText(tool) || !isText(why) || !isText(call)) return undefined;
  if (!isText(once) || !isOptionalText(session) || !isText(deny)) return undefined;
  return {
    toolCallId,
    tool,
    why,
    call,
    parentToolCallId: readText(parentToolCallId),
    choices: { once, session, deny },
  };
}

export function parseQuestionMeta(text: string): QuestionMeta | undefined {
  const meta = readObject(parseJson(text));
  const { toolCallId, header, question } = meta;
  if (!isText(toolCallId) || toolCallId === "" || !isFilledText(header) || !isFilledText(question)) return undefined;
  const index = readNumber(meta.index) ?? 0;
  const total = readNumber(meta.total) ?? 0;
  if (index < 1 || index > total) return undefined;
  const options: QuestionOption[] = [];
  for (const { label, description } of readList(meta.options).map(readObject)) {
    if (!isFilledText(label) || !isOptionalText(description)) return undefined;
    options.push(description ? { label, description } : { label });
  }
  if (options.length === 0) return undefined;
  return {
    toolCallId,
    header,
    question,
    index,
    total,
    options,
    multiple: meta.multiple === true,
    custom: meta.custom !== false,
    parentToolCallId: readText(meta.parentToolCallId),
  };
}

/** The sound elements of a list; undefined for anything but a list. */
export function parseTodoList(list: unknown): TodoItem[] | undefined {
  if (!Array.isArray(list)) return undefined;
  return list.map(readObject).flatMap((todo) => {
    const content = readText(todo.content)?.trim();
    const status = readOneOf(todo.status, TODO_STATUSES);
    const priority = readOneOf(todo.priority, TODO_PRIORITIES);
    return content && status && priority ? { content, status, priority } : [];
  });
}

export function parseTodosStatus(text: string): TodoItem[] | undefined {
  return parseTodoList(readObject(parseJson(text)).todos);
}

function readTool(value: unknown): AgentTool | [] {
  const { name, description, active, source } = readObject(value);
  if (!isText(name)) return [];
  return { name, description: readText(description) ?? "", active: active === true, source: readText(source) ?? "" };
}

function readMcpServer(value: unknown): McpServer | [] {
  const { name, tools, status } = readObject(value);
  if (!isText(name)) return [];
  return { name, tools: readNumber(tools) ?? 0, status: status === "connecting" ? "connecting" : "connected" };
}

export function parseCapabilities(text: string): AgentCapabilities | undefined {
  const { platform, shell, tools, mcp } = readObject(parseJson(text));
  if (!isText(platform)) return undefined;
  return {
    platform,
    shell: shell === "powershell" ? "powershell" : "bash",
    tools: readList(tools).flatMap(readTool),
    mcp: readList(mcp).flatMap(readMcpServer),
  };
}

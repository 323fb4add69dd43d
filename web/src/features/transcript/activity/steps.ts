// How a tool call reads as a step of a timeline.
import { basename } from "../../../base/paths";
import { ellipsize } from "../../../base/text";
import type { ShellItem, ToolBlock } from "../../../chat/state";
import { summarizeToolCall } from "../../../chat/toolSummary";
import type { TranslationKey } from "../../../i18n/keys";
import type { Translate } from "../../../i18n/translate";

export type TerminalState = ShellItem["status"];

const STEP_LABELS = new Map<string, TranslationKey>([
  ["write", "timeline.writeFile"],
  ["edit", "timeline.editFile"],
  ["read", "timeline.readFile"],
  ["bash", "timeline.runCmd"],
  ["powershell", "timeline.runCmd"],
  ["browser_open", "timeline.browserOpen"],
  ["background_wait", "timeline.waitBackground"],
  ["subagent", "timeline.subagent"],
  ["memory", "timeline.memory"],
  ["question", "timeline.question"],
  ["todowrite", "timeline.todoWrite"],
  ["todoread", "timeline.todoRead"],
]);

export function toolStepLabel(name: string, t: Translate): string {
  const key = STEP_LABELS.get(name);
  return key ? t(key) : name;
}

/** The short text beside a step's label; it may be empty. */
export function toolFilePill({ name, args }: ToolBlock): string {
  const summary = summarizeToolCall(name, args);
  return ["write", "edit", "read"].includes(name) ? basename(summary) : ellipsize(summary, 48);
}

export function isShellTool(name: string): boolean {
  return name === "bash" || name === "powershell";
}

export function shellPrompt(shell: string): string {
  return shell === "powershell" ? "PS>" : "$";
}

export function shellLabel(shell: string): string {
  return shell === "powershell" ? "PowerShell" : "bash";
}

/** A shell tool tells its exit code only in the last line of its output. */
export function parseExitCode(output = ""): number | undefined {
  const code = /Command exited with code (-?\d+)\s*$/.exec(output)?.[1];
  return code === undefined ? undefined : Number(code);
}

export function terminalState(status: ToolBlock["status"]): TerminalState {
  if (status === "done") return "done";
  return status === "error" ? "failed" : "running";
}

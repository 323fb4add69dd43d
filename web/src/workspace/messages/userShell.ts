import { readBashResult } from "../../agent/responses";
import { errorText } from "../../base/errors";
import type { Translate } from "../../i18n/translate";
import type { AgentRuntime } from "../runtimes/AgentRuntime";

export interface ShellCommand {
  readonly command: string;
  /** The agent is not shown the command or its output. */
  readonly excludeFromContext: boolean;
}

const SHELL_TIMEOUT_MS = 7_200_000;

let shellCounter = 0;

/** "!command" or "!!command". The marks alone are an ordinary message. */
export function parseShellCommand(text: string): ShellCommand | undefined {
  if (!text.startsWith("!")) return undefined;
  const excludeFromContext = text.startsWith("!!");
  const command = text.slice(excludeFromContext ? 2 : 1).trim();
  return command ? { command, excludeFromContext } : undefined;
}

/** Runs one of the user's own commands as an item of the transcript. Never rejects. */
export async function runUserShell(runtime: AgentRuntime, shell: ShellCommand, t: Translate): Promise<void> {
  if (runtime.chat.running || runtime.chat.compacting) return runtime.notice("info", t("shell.busy"));
  // The agent streams the output under the request's id, which therefore is the item's id too.
  const id = `sh${++shellCounter}`;
  runtime.dispatch({ type: "shell_start", id, ...shell });
  try {
    const { data } = await runtime.client.call({ type: "bash", ...shell }, { id, timeoutMs: SHELL_TIMEOUT_MS });
    runtime.dispatch({ type: "shell_end", id, result: readBashResult(data) });
  } catch (error) {
    runtime.dispatch({ type: "shell_failed", id, message: t("shell.failed", { message: errorText(error) }) });
  }
}

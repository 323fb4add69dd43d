// When a tool has to ask first, and the asking. A show of the policy, not a sandbox: links are not followed.
import { relative, resolve } from "node:path";
import { dialog, setStatus } from "./ui.js";

/**
 * @typedef {"edit" | "command" | "dangerous" | "protected" | "outside" | "tool"} Reason
 * @typedef {{ toolCallId: string, parentToolCallId?: string, tool: string, why: Reason, call: string }} Wish
 */

/** What each mode lets through unasked. The other reasons ask in every mode, every time. @type {Map<string, Reason[]>} */
const ALLOWED_BY_MODE = new Map([
  ["ask", []],
  ["accept-edits", ["edit", "tool"]],
  ["auto", ["edit", "tool", "command"]],
]);
const DANGEROUS = /\brm\s+-\w*[rf]|\bsudo\b|\bgit\s+(push\s.*(--force|-f\b)|reset\s+--hard|clean\b)|\b(mkfs|dd)\b/;
const PROTECTED = /(^|\/)(\.env(\.[^/]*)?|\.git|\.ssh)(\/|$)/;

/** @param {string} command @returns {Reason} */
export const reasonToRun = (command) => (DANGEROUS.test(command) ? "dangerous" : "command");

/** @param {string} cwd @param {string} path @returns {Reason} */
export function reasonToChange(cwd, path) {
  const fromProject = relative(cwd, resolve(cwd, path));
  if (PROTECTED.test(fromProject)) return "protected";
  return fromProject.split("/")[0] === ".." ? "outside" : "edit";
}

export class Permissions {
  mode = "ask";
  planning = false;
  /** @type {Set<Reason>} */
  #allowedForSession = new Set();

  /** @param {string} mode */
  setMode(mode) {
    if (!ALLOWED_BY_MODE.has(mode)) throw new Error(`unknown permission mode: ${mode}`);
    this.mode = mode;
  }

  togglePlan() {
    this.planning = !this.planning;
    setStatus("quorvel-plan", this.planning ? "plan" : undefined);
  }

  /** Returns once the call may go ahead, and throws when it may not. @param {Wish} wish @param {AbortSignal} signal */
  async require(wish, signal) {
    const { why } = wish;
    if (this.planning && wish.tool !== "read") throw new Error("Plan mode is on: nothing is changed or run.");
    if (ALLOWED_BY_MODE.get(this.mode)?.includes(why) || this.#allowedForSession.has(why)) return;
    const routine = ALLOWED_BY_MODE.get("auto")?.includes(why);
    const choices = { once: "Allow once", ...(routine ? { session: "Allow for this session" } : {}), deny: "Deny" };
    setStatus("quorvel-permission", { ...wish, choices });
    const title = `Allow ${wish.tool}?\n${wish.call}`;
    const { value } = await dialog("select", { title, options: Object.values(choices) }, signal);
    if (routine && value === choices.session) this.#allowedForSession.add(why);
    else if (value !== choices.once) throw new Error("The user did not allow this.");
  }
}

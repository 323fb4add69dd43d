// What the agent says it has: models, thinking levels and tools.
import { providers } from "../account.js";

/** @typedef {{ provider: string, id: string, name: string, contextWindow: number }} Model */

/** @type {Model} */
export const DEFAULT_MODEL = { provider: "quorvel", id: "offline", name: "Offline", contextWindow: 128_000 };
const SMALL_MODEL = { provider: "quorvel", id: "offline-mini", name: "Offline Mini", contextWindow: 8000 };

/** Each provider with a key adds a model. @returns {Model[]} */
export function availableModels() {
  const own = providers()
    .filter(({ saved }) => saved)
    .map(({ id, name }) => ({ provider: id, id: `offline-${id}`, name: `Offline via ${name}`, contextWindow: 1e6 }));
  return [DEFAULT_MODEL, SMALL_MODEL, ...own];
}

/** @param {Model} model */
export function thinkingLevelsOf(model) {
  return model === SMALL_MODEL ? ["off", "low"] : ["off", "low", "medium", "high", "xhigh"];
}

const TOOLS = {
  read: "Reads a file.",
  write: "Creates or replaces a file.",
  edit: "Replaces a text in a file.",
  bash: "Runs a command in the project folder.",
  subagent: "Hands a command to a subagent.",
  background_wait: "Waits for a time or a file.",
  browser_open: "Shows a page in the in-app browser.",
  question: "Asks the user.",
  todowrite: "Keeps the task list.",
  memory: "Saves a note.",
};

export const CAPABILITIES = {
  platform: process.platform,
  shell: "bash",
  tools: Object.entries(TOOLS).map(([name, description]) => ({ name, description, active: true, source: "builtin" })),
  mcp: [],
};

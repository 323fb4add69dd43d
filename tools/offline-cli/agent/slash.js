// Slash commands. They act at once, also in mid-run, and are no part of the conversation.
import { providers, usage } from "../account.js";
import { fieldsOf } from "../io.js";
import { notify } from "./ui.js";

/**
 * @typedef {import("./conversation.js").Conversation} Conversation
 * @typedef {{ name: string, description: string, source: "extension" | "prompt" | "skill" }} CommandInfo
 * @typedef {CommandInfo & { run: (conversation: Conversation, argument: string) => void }} Command
 */

/** A command that stands for an instruction. @param {string} instruction @returns {Command["run"]} */
const sending = (instruction) => (conversation, argument) =>
  conversation.prompt({ text: `${instruction} ${argument}`.trim(), images: [] }, "followUp");

/** @type {Command[]} */
const COMMANDS = [
  {
    name: "plan",
    description: "Toggle read-only plan mode",
    source: "extension",
    run: ({ permissions }) => permissions.togglePlan(),
  },
  {
    name: "permissions",
    description: "Change the approval policy",
    source: "extension",
    run: ({ permissions }, mode) => (mode ? permissions.setMode(mode) : notify(`Permissions: ${permissions.mode}`)),
  },
  {
    name: "branch",
    description: "Continue in a new branch of this chat",
    source: "extension",
    run: (conversation, entryId) => {
      conversation.requireIdle();
      conversation.session = conversation.session.branch(entryId);
    },
  },
  {
    name: "compact",
    description: "Compress the context",
    source: "extension",
    run: (conversation) => void conversation.compact(),
  },
  {
    name: "usage",
    description: "Show the allowance",
    source: "extension",
    run: () => notify(`Pretended allowance left: $${(Number(fieldsOf(usage()).balance_micros ?? 0) / 1e6).toFixed(2)}`),
  },
  {
    name: "language",
    description: "Show the language",
    source: "extension",
    run: () => notify(`Language: ${process.env.QUORVEL_LANG ?? "none"}. The stand-in answers in English.`),
  },
  {
    name: "byok",
    description: "Show which providers have a key",
    source: "extension",
    run: () =>
      notify(
        providers()
          .map(({ name, saved }) => `${name}: ${saved ? "key saved" : "no key"}`)
          .join("; "),
      ),
  },
  { name: "subagent", description: "Have a subagent run a command", source: "extension", run: sending("delegate") },
  { name: "help", description: "List what the stand-in can do", source: "extension", run: sending("help") },
  { name: "tour", description: "Show one of nearly everything", source: "prompt", run: sending("tour") },
  { name: "page", description: "Write a sample web page and open it", source: "skill", run: sending("page") },
];

/** @type {CommandInfo[]} */
export const COMMAND_INFOS = COMMANDS.map(({ name, description, source }) => ({ name, description, source }));

/** Runs the text if it is a slash command, and tells whether it was. @param {Conversation} conversation @param {string} text */
export function runSlashCommand(conversation, text) {
  const [, name, argument = ""] = /^\/(\S+)\s*(.*)$/s.exec(text.trim()) ?? [];
  const command = COMMANDS.find((known) => known.name === name);
  command?.run(conversation, argument);
  return command !== undefined;
}

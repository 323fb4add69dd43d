// What stands in for a language model: a table of plain instructions.
import { existsSync } from "node:fs";
import { join, resolve } from "node:path";
import { emit } from "../io.js";
import { DIALOGS, longText, MARKDOWN, PAGE_FILES, prose, QUESTIONS, sampleTodos, TODOS, TOUR } from "./samples.js";
import * as tools from "./tools.js";
import { dialog, notify, request, setStatus } from "./ui.js";

/**
 * @typedef {import("./turn.js").Turn} Turn
 * @typedef {(turn: Turn) => unknown} Step
 * @typedef {object} Instruction
 * @property {string} example
 * @property {string} effect
 * @property {RegExp} pattern
 * @property {(turn: Turn, ...groups: string[]) => unknown} follow a group that did not match is the empty text
 */

/** Enter sends a message, so a line break is typed as a backslash and an n. @param {string} text */
const withBreaks = (text) => text.replaceAll("\\n", "\n");

/** Lower case only: an ordinary request such as "Run the tests" must not be taken for a command line. @type {Instruction[]} */
const INSTRUCTIONS = [
  {
    example: "tour",
    effect: "Shows one of nearly everything, in a new folder `tour`",
    pattern: /^tour$/,
    follow: async (turn) => {
      for (const step of parseSteps(TOUR)) await step(turn);
    },
  },
  {
    example: "say Hello",
    effect: "Answers with that text",
    pattern: /^say\s(.+)$/s,
    follow: (turn, text) => turn.say(withBreaks(text)),
  },
  {
    example: "think Let me see",
    effect: "Thinks aloud before the next step",
    pattern: /^think (.+)$/s,
    follow: (turn, text) => turn.think(withBreaks(text)),
  },
  {
    example: "stream 300 words every 40 ms",
    effect: "Streams a long answer; both figures are optional",
    pattern: /^stream(?: (\d+) words)?(?: every (\d+) ms)?$/,
    follow: (turn, words, pauseMs) => turn.say(prose(Number(words || 300)), Number(pauseMs || 40)),
  },
  {
    example: "dump 2048 kib of base64 as output",
    effect:
      "Answers with that much of `word`, `base64`, `code`, `prose` or code in `lines` of 48 KiB, at full speed; or prints it as a command's output",
    pattern: /^dump (\d+) kib of (word|base64|code|prose|lines)( as output)?$/,
    follow: async (turn, kibibytes, kind, asOutput) => {
      const text = longText(kind, Number(kibibytes) * 1024);
      if (!asOutput) return turn.sayInPieces(text);
      await turn.tool("bash", { command: `cat ${kind}.txt` }, async () => ({ text }));
      await turn.say("Printed.");
    },
  },
  {
    example: "skip 3000 times by 1000 slots",
    effect: "Streams deltas that each land that far past the end of the message, as a broken agent might",
    pattern: /^skip (\d+) times by (\d+) slots$/,
    follow: (turn, times, slots) => turn.skipAhead(Number(times), Number(slots)),
  },
  {
    example: "markdown",
    effect: "Shows every kind of text",
    pattern: /^markdown$/,
    follow: (turn) => turn.say(MARKDOWN),
  },
  { example: "read notes.md", effect: "Reads a file", pattern: /^read (.+)$/, follow: tools.read },
  {
    example: "write notes.md: one\\ntwo",
    effect: "Writes a file",
    pattern: /^write ([^:\n]+):\s(.*)$/s,
    follow: (turn, path, text) => tools.write(turn, path, `${withBreaks(text)}\n`),
  },
  {
    example: "edit notes.md: two => three",
    effect: "Replaces a text in a file",
    pattern: /^edit ([^:\n]+): (.+?) => ?(.*)$/s,
    follow: (turn, path, oldText, newText) => tools.edit(turn, path, withBreaks(oldText), withBreaks(newText)),
  },
  { example: "run ls -l", effect: "Runs a command", pattern: /^run (.+)$/s, follow: tools.run },
  { example: "delegate ls -l", effect: "Has a subagent run it", pattern: /^delegate (.+)$/s, follow: tools.delegate },
  {
    example: "wait 10 seconds",
    effect: "Stays busy; `wait for done.txt` does so until that file exists",
    pattern: /^wait (?:([\d.]+) seconds?|for (.+))$/,
    follow: (turn, seconds, path) => {
      const end = Date.now() + Number(seconds) * 1000;
      const isOver = () => (path ? existsSync(resolve(turn.cwd, path)) : Date.now() >= end);
      return tools.waitUntil(turn, path || `${seconds} s`, isOver);
    },
  },
  {
    example: "ask",
    effect: "Asks two questions; `ask Tea? yes / no` and `ask many Which? a / b` ask yours",
    pattern: /^ask(?: (many )?(.+?\?) (.+))?$/,
    follow: async (turn, many, question, labels) => {
      const options = labels.split(" / ").map((label) => ({ label }));
      const own = { header: "Question", question, options, multiple: many !== "" };
      const answers = await tools.ask(turn, question ? [own] : QUESTIONS);
      await turn.say(answers.length > 0 ? `You answered: ${answers.join("; ")}` : "You did not answer.");
    },
  },
  {
    example: "dialog confirm",
    effect: "Shows a `select`, `confirm`, `input` or `editor` dialog; add `for 5000 ms` for a time limit",
    pattern: /^dialog (select|confirm|input|editor)(?: for (\d+) ms)?$/,
    follow: async (turn, method, timeout) => {
      const fields = { ...DIALOGS[method], timeout: Number(timeout) || undefined };
      const { value, confirmed, cancelled } = await dialog(method, fields, turn.signal);
      await turn.say(cancelled ? "You did not answer." : `You answered: ${value ?? (confirmed ? "yes" : "no")}`);
    },
  },
  {
    example: "inject say hello",
    effect: "Queues that text as an extension would, as a steering message that the agent runs next",
    pattern: /^inject (.+)$/s,
    follow: (turn, text) => turn.conversation.enqueue("steering", { text: withBreaks(text), images: [] }),
  },
  {
    example: "tasks",
    effect: "Shows a task list of four, or of N with `tasks N`; `tasks clear` removes it",
    pattern: /^tasks(?: (clear|\d+))?$/,
    follow: (turn, size) => tools.writeTodos(turn, size === "clear" ? [] : size ? sampleTodos(Number(size)) : TODOS),
  },
  {
    example: "page site",
    effect: "Writes a web page with a script, a stylesheet and an image into that folder, and opens it",
    pattern: /^page(?: (.+))?$/,
    follow: async (turn, named) => {
      const folder = named || "site";
      for (const [name, content] of Object.entries(PAGE_FILES)) await tools.write(turn, join(folder, name), content);
      await tools.openInBrowser(turn, join(folder, "index.html"));
    },
  },
  {
    example: "open site/index.html",
    effect: "Opens a file or an address in the in-app browser",
    pattern: /^open (.+)$/,
    follow: tools.openInBrowser,
  },
  {
    example: "remember Tabs, not spaces",
    effect: "Saves a note in a memory review; after `review` alone, the review saves nothing",
    pattern: /^(?:remember (.+)|review)$/s,
    follow: (turn, note) => turn.conversation.planReview(note),
  },
  {
    example: "notify warning Mind the gap",
    effect: "Shows a notice; the level is `info`, `warning` or `error`",
    pattern: /^notify (?:(info|warning|error) )?(.+)$/s,
    follow: (_turn, level, text) => notify(text, level || "info"),
  },
  {
    example: "widget above Build passed",
    effect: "Shows lines `above` or `below` the composer; no text removes them",
    pattern: /^widget (above|below)(?: (.+))?$/s,
    follow: (_turn, side, text) => {
      const widgetLines = text ? withBreaks(text).split("\n") : [];
      request("setWidget", { widgetKey: side, widgetLines, widgetPlacement: `${side}Editor` });
    },
  },
  {
    example: "background 1 job",
    effect: "Shows a tag under the composer; no text removes it",
    pattern: /^background(?: (.+))?$/,
    follow: (_turn, text) => setStatus("quorvel-background", text),
  },
  {
    example: "draft Thank you",
    effect: "Puts a text into the composer",
    pattern: /^draft (.+)$/s,
    follow: (_turn, text) => request("set_editor_text", { text: withBreaks(text) }),
  },
  {
    example: "compact",
    effect: "Compresses the context in mid-run",
    pattern: /^compact$/,
    follow: (turn) => turn.conversation.compress("threshold", turn.signal),
  },
  {
    example: "status",
    effect: "Tells its folder, language, modes, model and process id",
    pattern: /^status$/,
    follow: (turn) => {
      const { permissions, model, thinkingLevel } = turn.conversation;
      const facts = {
        Folder: turn.cwd,
        Language: process.env.QUORVEL_LANG ?? "none",
        Permissions: permissions.mode,
        Plan: permissions.planning ? "on" : "off",
        Model: model.id,
        Thinking: thinkingLevel,
        Process: process.pid,
      };
      const lines = Object.entries(facts).map(([name, value]) => `- ${name}: \`${value}\``);
      return turn.say(lines.join("\n"));
    },
  },
  {
    example: "fail",
    effect: "Ends in an error; there are also `fail retry`, `fail extension` and `fail compaction`",
    pattern: /^fail(?: (retry|extension|compaction))?$/,
    follow: (turn, what) => {
      const error = `The ${what || "answer"} failed on purpose.`;
      if (what === "retry") return emit({ type: "auto_retry_end", success: false, finalError: error });
      if (what === "extension") return emit({ type: "extension_error", event: "tool_call", error });
      if (what === "compaction") return turn.conversation.compress("overflow", turn.signal, error);
      throw new Error(error);
    },
  },
  {
    example: "crash",
    effect: "Ends its process with status 3",
    pattern: /^crash$/,
    follow: () => {
      console.error("offline-cli: crashed on purpose");
      process.exit(3);
    },
  },
];

export const HELP = [
  "I am the **offline stand-in** for the Quorvel CLI. I have no language model and use no network, " +
    "but I really read, write and run things in this folder. These are the instructions I follow, in lower case. " +
    "Join several with `, then`.",
  "",
  "| Try | What it does |",
  "|---|---|",
  ...INSTRUCTIONS.map(({ example, effect }) => `| \`${example}\` | ${effect} |`),
].join("\n");

/** @param {string} text @returns {Step | undefined} */
function parseStep(text) {
  for (const { pattern, follow } of INSTRUCTIONS) {
    const match = pattern.exec(text);
    if (match) return (turn) => follow(turn, ...match.slice(1).map((group) => group ?? ""));
  }
  return undefined;
}

/**
 * The steps of a message; none when it is no instruction.
 * A ", then " that no instruction follows is part of the text before it.
 * @param {string} message @returns {Step[]}
 */
export function parseSteps(message) {
  /** @type {string[]} */
  const texts = [];
  for (const piece of message.trim().split(", then ")) {
    texts.push(texts.length === 0 || parseStep(piece) ? piece : `${texts.pop()}, then ${piece}`);
  }
  const steps = texts.flatMap((text) => parseStep(text) ?? []);
  return steps.length === texts.length ? steps : [];
}

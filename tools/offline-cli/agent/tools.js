// The agent's tools. Those that touch files or run commands really do.
import { existsSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { dirname, resolve } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import { listOf, parseFields, textOf } from "../io.js";
import { learn } from "../memory.js";
import { unifiedDiff } from "./diff.js";
import { reasonToChange, reasonToRun } from "./permissions.js";
import { runShell } from "./shell.js";
import { dialog, setStatus } from "./ui.js";

/** @typedef {import("./turn.js").Turn} Turn */

/** @param {Turn} turn @param {import("./permissions.js").Wish} wish */
const permit = (turn, wish) => turn.conversation.permissions.require(wish, turn.signal);

/** @param {Turn} turn @param {string} path */
export function read(turn, path) {
  return turn.tool("read", { path }, async ({ id }) => {
    const why = reasonToChange(turn.cwd, path);
    if (why === "protected") await permit(turn, { toolCallId: id, tool: "read", why, call: path });
    return { text: readFileSync(resolve(turn.cwd, path), "utf8") };
  });
}

/** Only a file that existed gets a diff. @param {Turn} turn @param {string} path @param {string} content */
export function write(turn, path, content) {
  return turn.tool("write", { path, content }, async ({ id }) => {
    await permit(turn, { toolCallId: id, tool: "write", why: reasonToChange(turn.cwd, path), call: path });
    const file = resolve(turn.cwd, path);
    const diff = existsSync(file) ? unifiedDiff(path, readFileSync(file, "utf8"), content) : undefined;
    mkdirSync(dirname(file), { recursive: true });
    writeFileSync(file, content);
    return { text: `Wrote ${Buffer.byteLength(content)} bytes to ${path}.`, details: { diff } };
  });
}

/** Replaces every occurrence. @param {Turn} turn @param {string} path @param {string} oldText @param {string} newText */
export function edit(turn, path, oldText, newText) {
  return turn.tool("edit", { path, edits: [{ oldText, newText }] }, async ({ id }) => {
    await permit(turn, { toolCallId: id, tool: "edit", why: reasonToChange(turn.cwd, path), call: path });
    const file = resolve(turn.cwd, path);
    const before = new TextDecoder("utf-8", { fatal: true, ignoreBOM: true }).decode(readFileSync(file));
    if (!before.includes(oldText)) throw new Error(`The text to replace is not in ${path}.`);
    const after = before.split(oldText).join(newText);
    writeFileSync(file, after);
    return { text: `Edited ${path}.`, details: { diff: unifiedDiff(path, before, after) } };
  });
}

/**
 * @param {Turn} turn @param {string} command @param {(output: string) => void} progress
 * @param {{ toolCallId: string, parentToolCallId?: string }} ids
 */
async function execute(turn, command, progress, ids) {
  await permit(turn, { ...ids, tool: "bash", why: reasonToRun(command), call: command });
  const { output, exitCode = 137 } = await runShell(command, turn.cwd, turn.signal, (_delta, all) => progress(all));
  if (exitCode !== 0) throw new Error(`${output}\nCommand exited with code ${exitCode}`.trimStart());
  return { text: output };
}

/** @param {Turn} turn @param {string} command */
export function run(turn, command) {
  return turn.tool("bash", { command }, ({ id, progress }) => execute(turn, command, progress, { toolCallId: id }));
}

/** The subagent's own call is no step of the transcript, so its card names its parent. @param {Turn} turn @param {string} task */
export function delegate(turn, task) {
  return turn.tool("subagent", { description: "Run one command", task }, async ({ id, progress }) => {
    await permit(turn, { toolCallId: id, tool: "subagent", why: "tool", call: task });
    return execute(turn, task, progress, { toolCallId: `${id}_1`, parentToolCallId: id });
  });
}

/** @param {Turn} turn @param {string} what @param {() => boolean} isOver */
export function waitUntil(turn, what, isOver) {
  return turn.tool("background_wait", { id: what }, async () => {
    while (!isOver()) await sleep(25, undefined, { signal: turn.signal });
    return { text: "The wait is over." };
  });
}

/** @param {Turn} turn @param {string} target a file of the project or an address */
export function openInBrowser(turn, target) {
  const isAddress = /^[a-z]+:/i.test(target);
  const args = isAddress ? { url: target } : { path: target };
  return turn.tool("browser_open", args, async () => {
    if (!isAddress && !existsSync(resolve(turn.cwd, target))) throw new Error(`There is no file ${target}.`);
    return { text: `Opened ${target}.`, details: { kind: "browser_open", ...args } };
  });
}

/**
 * @typedef {{ label: string, description?: string }} Choice
 * @typedef {{ header: string, question: string, options: Choice[], multiple?: boolean, custom?: boolean }} Question
 * @param {Turn} turn @param {Question[]} questions
 */
export async function ask(turn, questions) {
  /** @type {string[]} */
  const answers = [];
  await turn.tool("question", { questions }, async ({ id }) => {
    for (const [index, question] of questions.entries()) {
      setStatus("quorvel-question", { toolCallId: id, index: index + 1, total: questions.length, ...question });
      const options = question.options.map(({ label }) => label);
      const { value } = await dialog("select", { title: question.question, options }, turn.signal);
      if (typeof value !== "string") throw new Error("The user dismissed the question.");
      const { selected, custom } = parseFields(value);
      answers.push([...listOf(selected), custom].map(textOf).filter(Boolean).join(", "));
    }
    return { text: answers.join("\n") };
  });
  return answers;
}

/** @param {Turn} turn @param {{ content: string, status: string, priority: string }[]} todos */
export function writeTodos(turn, todos) {
  return turn.tool("todowrite", { todos }, async () => {
    setStatus("quorvel-todos", { todos });
    return { text: `${todos.length} tasks.` };
  });
}

/** @param {Turn} turn @param {string} text */
export function remember(turn, text) {
  return turn.tool("memory", { action: "remember", text }, async () => {
    learn(turn.cwd, text);
    return { text: "Saved to this workspace's memory." };
  });
}

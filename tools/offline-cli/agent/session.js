// One saved session: a header line, then one entry a line, each the child of the one before.
import { randomBytes, randomUUID } from "node:crypto";
import { appendFileSync, existsSync, mkdirSync, readFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fieldsOf, listOf, parseFields, textOf } from "../io.js";
import { agentDir } from "../store.js";

/** @typedef {import("../io.js").Fields} Fields */

const SYSTEM_PROMPT_TOKENS = 2400;

export class Session {
  /** @type {Fields[]} */
  entries = [];
  /** Text that has to reach the file before the next entry. An untouched conversation leaves no file. */
  #unwritten;

  /** @param {string} cwd @param {{ path?: string, parentSession?: string }} [origin] */
  constructor(cwd, { path, parentSession } = {}) {
    const id = randomUUID();
    const timestamp = new Date().toISOString();
    const folder = `--${cwd.replace(/^[/\\]/, "").replace(/[/:\\]/g, "-")}--`;
    this.cwd = cwd;
    this.path = path ?? join(resolve(agentDir), "sessions", folder, `${timestamp.replace(/[:.]/g, "-")}_${id}.jsonl`);
    this.#unwritten = `${JSON.stringify({ type: "session", id, timestamp, cwd, parentSession })}\n`;
  }

  /** A path without a file is a conversation in which nothing was said yet. @param {string} cwd @param {string} path */
  static open(cwd, path) {
    const session = new Session(cwd, { path });
    if (!existsSync(path)) return session;
    const text = readFileSync(path, "utf8");
    const [header, ...entries] = text.split("\n").map(parseFields);
    if (header?.type !== "session") throw new Error(`not a saved session: ${path}`);
    session.entries = entries.filter((entry) => typeof entry.type === "string");
    session.#unwritten = text.endsWith("\n") ? "" : "\n";
    return session;
  }

  get leafId() {
    return textOf(this.entries.at(-1)?.id) || null;
  }

  get messages() {
    return this.entries.filter((entry) => entry.message).map((entry) => fieldsOf(entry.message));
  }

  /** @param {Fields} fields */
  append(fields) {
    const timestamp = new Date().toISOString();
    const entry = { id: randomBytes(4).toString("hex"), timestamp, ...fields, parentId: this.leafId };
    this.#write(`${JSON.stringify(entry)}\n`);
    this.entries.push(entry);
    return entry;
  }

  /** @param {Fields} message */
  appendMessage(message) {
    this.append({ type: "message", message });
  }

  /** A new, unnamed session that holds this one up to an entry, or all of it. @param {string} entryId */
  branch(entryId) {
    const end = entryId ? this.entries.findIndex(({ id }) => id === entryId) + 1 : this.entries.length;
    if (entryId && end === 0) throw new Error(`no such entry: ${entryId}`);
    const branch = new Session(this.cwd, { parentSession: this.path });
    branch.#write("");
    for (const entry of this.entries.slice(0, end)) if (entry.type !== "session_info") branch.append(entry);
    return branch;
  }

  /** A rough size of everything since the last compaction, at four characters a token. */
  get tokens() {
    const { messages } = this;
    const start = messages.findLastIndex(({ role }) => role === "compactionSummary") + 1;
    const counted = messages.slice(start).filter(({ excludeFromContext }) => !excludeFromContext);
    const text = JSON.stringify(counted, (key, value) => (key === "data" ? "" : value));
    return SYSTEM_PROMPT_TOKENS + Math.floor(text.length / 4);
  }

  /** @param {number} contextWindow */
  stats(contextWindow) {
    const { messages, tokens } = this;
    const parts = messages.flatMap(({ content }) => listOf(content));
    return {
      contextUsage: { tokens, contextWindow, percent: Math.min(100, (100 * tokens) / contextWindow) },
      toolCalls: parts.filter((part) => fieldsOf(part).type === "toolCall").length,
      totalMessages: messages.length,
    };
  }

  /** @param {string} text */
  #write(text) {
    if (this.#unwritten) mkdirSync(dirname(this.path), { recursive: true });
    appendFileSync(this.path, this.#unwritten + text);
    this.#unwritten = "";
  }
}

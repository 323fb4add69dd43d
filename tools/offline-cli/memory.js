// The notes that the agent keeps between conversations, and the `memory` command over them.
import { randomUUID } from "node:crypto";
import { basename } from "node:path";
import { fieldsOf, listOf, parseFields, textOf } from "./io.js";
import { JsonStore } from "./store.js";

/**
 * @typedef {import("./io.js").Fields} Fields
 * @typedef {{ id: string, kind: string, text: string, source: string, createdAt: number, updatedAt: number }} Note
 * @typedef {{ entries: Note[], sessions: number, turns: number }} Scope
 * @typedef {Scope & { id: string, root: string, name: string, lastUsedAt: number }} Workspace
 * @typedef {{ settings: Record<string, boolean>, global: Scope & { firstSeenAt: number }, workspaces: Workspace[] }} Memory
 */

const MAX_LENGTH = 600;
const MAX_NOTES = 60;
const SECRET = /\bsk-[\w-]{16,}|\b(password|token|api[_ ]?key)\s*[:=]\s*\S/i;

/** Its message is one of the failure codes that the memory page translates. */
class Refusal extends Error {}

/** @type {JsonStore<Memory>} */
const store = new JsonStore("memory/notes.json", () => ({
  settings: { enabled: true, global: true, workspace: true, learn: true },
  global: { entries: [], sessions: 0, turns: 0, firstSeenAt: Date.now() },
  workspaces: [],
}));

/** @param {string} root @returns {Workspace} */
function newWorkspace(root) {
  return { id: randomUUID(), root, name: basename(root), lastUsedAt: 0, entries: [], sessions: 0, turns: 0 };
}

/** The workspace of a folder, which becomes known if it was not. @param {Memory} memory @param {string} root */
function workspaceOf(memory, root) {
  if (!root) throw new Refusal("bad_input");
  const workspace = memory.workspaces.find((known) => known.root === root) ?? newWorkspace(root);
  if (!memory.workspaces.includes(workspace)) memory.workspaces.push(workspace);
  return workspace;
}

/** @param {Memory} memory @param {Fields} payload @returns {Scope} */
function scopeOf(memory, { scope, root, cwd }) {
  if (scope === "global") return memory.global;
  if (scope === "workspace") return workspaceOf(memory, textOf(root) || textOf(cwd));
  throw new Refusal("bad_input");
}

/** @param {unknown} value */
function checkedText(value) {
  const text = textOf(value).trim();
  if (!text) throw new Refusal("empty");
  // Characters, not UTF-16 units: an emoji is one.
  if ([...text].length > MAX_LENGTH) throw new Refusal("too_long");
  if (SECRET.test(text)) throw new Refusal("secret");
  return text;
}

/** @param {Memory} memory @param {Fields} payload @param {"user" | "agent"} source */
function addNote(memory, payload, source) {
  if (!memory.settings.enabled) throw new Refusal("disabled");
  const text = checkedText(payload.text);
  const { entries } = scopeOf(memory, payload);
  if (entries.length >= MAX_NOTES) throw new Refusal("full");
  const now = Date.now();
  entries.push({
    id: randomUUID(),
    kind: textOf(payload.kind) || "note",
    text,
    source,
    createdAt: now,
    updatedAt: now,
  });
}

/** @param {Scope} scope @param {unknown} id */
function noteOf(scope, id) {
  const note = scope.entries.find((entry) => entry.id === id);
  if (!note) throw new Refusal("not_found");
  return note;
}

/** @param {Memory} memory @param {string} verb @param {Fields} payload @returns {Fields} more fields for the answer */
function change(memory, verb, payload) {
  switch (verb) {
    case "add":
      addNote(memory, payload, "user");
      return {};
    case "update": {
      const note = noteOf(scopeOf(memory, payload), payload.id);
      Object.assign(note, { text: checkedText(payload.text), updatedAt: Date.now() });
      return {};
    }
    case "remove": {
      const scope = scopeOf(memory, payload);
      scope.entries.splice(scope.entries.indexOf(noteOf(scope, payload.id)), 1);
      return {};
    }
    case "clear":
      for (const scope of payload.scope === "all"
        ? [memory.global, ...memory.workspaces]
        : [scopeOf(memory, payload)]) {
        scope.entries = [];
      }
      return {};
    case "delete_workspace":
      memory.workspaces = memory.workspaces.filter(({ root }) => root !== payload.root);
      return {};
    case "settings":
      for (const [name, value] of Object.entries(fieldsOf(payload.patch))) {
        if (!Object.hasOwn(memory.settings, name) || typeof value !== "boolean") throw new Refusal("bad_input");
        memory.settings[name] = value;
      }
      return {};
    case "import": {
      const fresh = new Set(listOf(payload.notes).map(checkedText));
      for (const { text } of memory.global.entries) fresh.delete(text);
      for (const text of fresh) addNote(memory, { scope: "global", text }, "user");
      return { added: fresh.size };
    }
    default:
      throw new Refusal("bad_input");
  }
}

/** @param {string} verb @param {string} payloadText */
export function memoryCommand(verb, payloadText) {
  const payload = parseFields(payloadText);
  const cwd = textOf(payload.cwd);
  try {
    const extra = verb === "list" ? {} : store.update((memory) => change(memory, verb, payload));
    const memory = store.read();
    const workspace = cwd ? (memory.workspaces.find(({ root }) => root === cwd) ?? newWorkspace(cwd)) : null;
    return { ok: true, ...extra, state: { ...memory, workspace } };
  } catch (error) {
    return { ok: false, error: error instanceof Refusal ? error.message : "unreadable" };
  }
}

/** Saves what the agent learned about a folder, or throws the failure code. @param {string} root @param {string} text */
export function learn(root, text) {
  store.update((memory) => {
    if (!memory.settings.learn || !memory.settings.workspace) throw new Refusal("disabled");
    addNote(memory, { scope: "workspace", root, text, kind: "fact" }, "agent");
  });
}

/** @param {string} root @param {boolean} opensSession */
export function countRun(root, opensSession) {
  store.update((memory) => {
    if (!memory.settings.enabled) return;
    const workspace = workspaceOf(memory, root);
    workspace.lastUsedAt = Date.now();
    for (const scope of [memory.global, workspace]) {
      scope.turns += 1;
      if (opensSession) scope.sessions += 1;
    }
  });
}

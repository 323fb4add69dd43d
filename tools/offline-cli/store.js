// The stand-in's own files in the agent folder.
import { existsSync, mkdirSync, readFileSync, renameSync, rmSync, writeFileSync } from "node:fs";
import { homedir } from "node:os";
import { dirname, join } from "node:path";

const LOCK_PATIENCE_MS = 2000;

export const agentDir = process.env.QUORVEL_CODING_AGENT_DIR || join(homedir(), ".quorvel", "agent");

/**
 * A JSON file that several processes change. Only the stand-in writes it, so its shape is trusted;
 * a file that does not parse makes `read` and `update` throw rather than be overwritten.
 * @template T
 */
export class JsonStore {
  /** @param {string} name its path within the agent folder @param {() => T} initial */
  constructor(name, initial) {
    this.path = join(agentDir, name);
    this.initial = initial;
  }

  /** @returns {T} */
  read() {
    return { ...this.initial(), ...(existsSync(this.path) ? JSON.parse(readFileSync(this.path, "utf8")) : {}) };
  }

  /**
   * Saves what `change` does to the value, unless it throws.
   * @template R @param {(value: T) => R} change @returns {R}
   */
  update(change) {
    const lock = `${this.path}.lock`;
    mkdirSync(dirname(this.path), { recursive: true });
    acquire(lock);
    try {
      const value = this.read();
      const result = change(value);
      const temporary = `${this.path}.${process.pid}.tmp`;
      writeFileSync(temporary, `${JSON.stringify(value, null, 2)}\n`);
      renameSync(temporary, this.path);
      return result;
    } finally {
      rmSync(lock, { force: true });
    }
  }
}

/** A lock that outlasts our patience was left by a killed process, and is taken over. @param {string} lock */
function acquire(lock) {
  const deadline = Date.now() + LOCK_PATIENCE_MS;
  while (Date.now() < deadline) {
    try {
      return writeFileSync(lock, "", { flag: "wx" });
    } catch {
      Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, 5);
    }
  }
}

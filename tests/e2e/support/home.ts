import { chmodSync, existsSync, mkdirSync, mkdtempSync, readFileSync, renameSync, writeFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";

export const REPOSITORY = resolve(import.meta.dirname, "../../..");
export const OFFLINE_CLI = join(REPOSITORY, "tools/offline-cli/bin.js");
const KNOBS = ".quorvel/agent/offline-cli/knobs.json";

/** A fresh user: a home folder, an agent folder, and one empty project that is among the recent ones. */
export class Home {
  readonly path: string;
  readonly agentDir: string;
  readonly project: string;
  #knobs: Record<string, unknown> = {};
  #logging = false;

  constructor(parent: string) {
    this.path = mkdtempSync(join(parent, "home-"));
    this.agentDir = join(this.path, ".quorvel/agent");
    this.project = join(this.path, "project");
    mkdirSync(this.project);
    this.write(".quorvel/agent/desktop.json", JSON.stringify({ recent_projects: [this.project] }));
  }

  /**
   * Writes a file below the home folder, making the folders above it, and answers its path. A mode given is the file's
   * mode exactly, whatever the umask.
   */
  write(relativePath: string, content: string | Uint8Array, mode?: number): string {
    const path = join(this.path, relativePath);
    mkdirSync(dirname(path), { recursive: true });
    writeFileSync(path, content);
    if (mode !== undefined) chmodSync(path, mode);
    return path;
  }

  /** Replaces the offline CLI's knobs (see its README). Children that are running follow them too. */
  steer(knobs: Record<string, unknown>): void {
    this.#knobs = knobs;
    const laid = this.#logging ? { ...knobs, log: true } : knobs;
    renameSync(this.write(`${KNOBS}.new`, JSON.stringify(laid)), join(this.path, KNOBS));
  }

  /** Turns the `log` knob on for good: the knobs steered from now on keep it. */
  logRequests(): void {
    this.#logging = true;
    this.steer(this.#knobs);
  }

  /** What the offline CLI's agents have received while its `log` knob was on, oldest first. */
  requests(): {
    type: string;
    message?: string;
    streamingBehavior?: string;
    images?: { mimeType: string; data: string }[];
  }[] {
    const path = join(this.agentDir, "offline-cli/requests.jsonl");
    if (!existsSync(path)) return [];
    return readFileSync(path, "utf8")
      .split("\n")
      .filter((line) => line !== "")
      .map((line) => JSON.parse(line));
  }

  get env(): Record<string, string> {
    return { HOME: this.path, QUORVEL_CLI: OFFLINE_CLI, QUORVEL_NODE: process.execPath };
  }
}

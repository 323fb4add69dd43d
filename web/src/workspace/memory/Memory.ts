import { runMemory } from "../../backend/account";
import { clearLegacyNotes, loadLegacyNotes } from "../../backend/localStore";
import type { JsonObject } from "../../base/read";
import { AnswerOrder } from "../AnswerOrder";
import type { Folder } from "../Folder";
import type { Layout } from "../Layout";
import { Store } from "../Store";
import { MEMORY_UNAVAILABLE, type MemoryResult, type MemoryState, parseMemoryResult } from "./memoryResult";

export type MemoryVerb = "list" | "add" | "update" | "remove" | "delete_workspace" | "settings" | "clear" | "import";

/** Never rejects: a failed call reads as the error `unavailable`. */
export type MemoryAction = (verb: MemoryVerb, payload: JsonObject) => Promise<MemoryResult>;

export interface MemoryView {
  /** Null until the first answer. */
  readonly memory: MemoryState | null;
  /** The last listing failed. */
  readonly failed: boolean;
  /** How many notes of the old local list were imported. */
  readonly migrated: number;
}

/** The agent's notes, as the CLI last reported them. */
export class Memory extends Store<MemoryView> {
  readonly #answers = new AnswerOrder();
  #listingScheduled = false;
  #importTried = false;

  constructor(private readonly parts: { folder: Folder; layout: Layout }) {
    super({ memory: null, failed: false, migrated: 0 });
  }

  /** Lists now and at every change of folder or section. Answers the function that ends this. */
  open(): () => void {
    const { folder, layout } = this.parts;
    const stops = [
      folder.watch(({ project }) => project, this.refresh),
      layout.watch(({ section }) => section, this.refresh),
    ];
    this.refresh();
    void this.#importLegacyNotes();
    return () => {
      for (const stop of stops) stop();
    };
  }

  /** Each listing is a child process, so causes that come together share one. */
  readonly refresh = (): void => {
    if (this.#listingScheduled) return;
    this.#listingScheduled = true;
    queueMicrotask(() => {
      this.#listingScheduled = false;
      void this.act("list", {});
    });
  };

  readonly act: MemoryAction = async (verb, payload) => {
    const { project } = this.parts.folder;
    const take = this.#answers.ask();
    const result = await runMemory(verb, { cwd: project ?? undefined, ...payload }).then(
      parseMemoryResult,
      () => MEMORY_UNAVAILABLE,
    );
    // A late answer would show another folder's notes, and new notes would be filed there.
    if (project !== this.parts.folder.project) return result;
    if (result.ok) {
      // A listing that overtook a change may not have seen it.
      if (take() || verb !== "list") this.set({ memory: result.state, failed: false });
    } else if (verb === "list" && take()) {
      this.set({ failed: true });
    }
    return result;
  };

  async #importLegacyNotes(): Promise<void> {
    const notes = this.#importTried ? [] : loadLegacyNotes();
    this.#importTried = true;
    if (notes.length === 0) return;
    const result = await this.act("import", { notes });
    if (!result.ok) return;
    clearLegacyNotes();
    this.set({ migrated: result.added ?? 0 });
  }
}

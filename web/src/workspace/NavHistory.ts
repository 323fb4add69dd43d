import type { Layout } from "./Layout";
import type { Section } from "./places";
import type { Conversations } from "./runtimes/Conversations";
import type { Runtimes } from "./runtimes/Runtimes";
import { Store } from "./Store";

export interface NavEntry {
  readonly section: Section;
  /** For the chat: the conversation that was visible. */
  readonly sessionPath?: string;
}

const MAX_ENTRIES = 30;

/** Back and forward through sections and conversations. */
export class NavHistory extends Store<{ readonly canBack: boolean; readonly canForward: boolean }> {
  #entries: NavEntry[] = [{ section: "chat" }];
  #index = 0;

  constructor(private readonly parts: { layout: Layout; runtimes: Runtimes; conversations: Conversations }) {
    super({ canBack: false, canForward: false });
  }

  push(entry: NavEntry): void {
    const entries = this.#entries.slice(0, this.#index + 1);
    const current = entries.at(-1);
    if (current?.section !== entry.section || current.sessionPath !== entry.sessionPath) entries.push(entry);
    this.#entries = entries.slice(-MAX_ENTRIES);
    this.#moveTo(this.#entries.length - 1);
  }

  readonly selectSection = (section: Section): void => {
    this.parts.layout.showSection(section);
    this.push({ section, sessionPath: section === "chat" ? this.parts.runtimes.visible?.sessionFile : undefined });
  };

  readonly back = () => this.#step(-1);
  readonly forward = () => this.#step(1);

  #step(by: number): void {
    const entry = this.#entries[this.#index + by];
    if (!entry) return;
    const { layout, runtimes, conversations } = this.parts;
    this.#moveTo(this.#index + by);
    layout.showSection(entry.section);
    if (entry.sessionPath !== undefined && entry.sessionPath !== runtimes.visible?.sessionFile) {
      void conversations.openSession(entry.sessionPath);
    }
  }

  #moveTo(index: number): void {
    this.#index = index;
    this.set({ canBack: index > 0, canForward: index < this.#entries.length - 1 });
  }
}

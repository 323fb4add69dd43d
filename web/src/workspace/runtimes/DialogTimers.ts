import type { AgentDialog } from "../../chat/state";

/** A longer delay overflows the timer, which then fires at once. */
const MAX_DELAY_MS = 2 ** 31 - 1;

/** The time limits of one conversation's pending dialogs. */
export class DialogTimers {
  readonly #timers = new Map<string, ReturnType<typeof setTimeout>>();

  constructor(private readonly onExpired: (dialogId: string) => void) {}

  /** Arms a timer for every new dialog with a limit and stops those of dialogs that are gone. */
  follow(dialogs: readonly AgentDialog[]): void {
    for (const { id, timeout } of dialogs) {
      if (!timeout || this.#timers.has(id)) continue;
      this.#timers.set(
        id,
        setTimeout(() => this.onExpired(id), Math.min(timeout, MAX_DELAY_MS)),
      );
    }
    for (const [id, timer] of this.#timers) {
      if (dialogs.some((dialog) => dialog.id === id)) continue;
      clearTimeout(timer);
      this.#timers.delete(id);
    }
  }

  clear(): void {
    this.follow([]);
  }
}

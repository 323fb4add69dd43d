import { Store } from "./Store";

/** What the transcript and the composer's scroll button tell each other. */
export class TranscriptScroll extends Store<{ readonly atBottom: boolean; readonly scrollSignal: number }> {
  constructor() {
    super({ atBottom: true, scrollSignal: 0 });
  }

  readonly setAtBottom = (atBottom: boolean) => this.set({ atBottom });
  readonly scrollToBottom = () => this.set({ scrollSignal: this.get().scrollSignal + 1 });
}

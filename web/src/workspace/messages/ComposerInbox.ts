import type { ImageContent } from "../../agent/protocol";
import type { Layout } from "../Layout";
import type { PendingSend } from "../runtimes/PendingSend";
import { Store } from "../Store";

/** Text and images for the composer to append. A new `id` means a new request. */
export interface ExternalDraft extends PendingSend {
  readonly id: number;
}

/** Holds what is handed to the composer until the composer has taken it, so that it arrives exactly once. */
export class ComposerInbox extends Store<{ readonly externalDraft: ExternalDraft | null }> {
  #lastId = 0;

  constructor(private readonly layout: Layout) {
    super({ externalDraft: null });
  }

  /** Hands text over and shows the conversation. */
  readonly insert = (text: string, images?: readonly ImageContent[]): void => {
    this.add({ text, images });
    this.layout.showChat();
  };

  /** Asks the composer to take the keyboard focus, as it does with whatever it is handed. */
  readonly focus = (): void => this.add({ text: "" });

  /** Joins whatever is still waiting. */
  add(message: PendingSend): void {
    const waiting = this.get().externalDraft;
    const text = [waiting?.text, message.text].filter(Boolean).join("\n");
    const images = [...(waiting?.images ?? []), ...(message.images ?? [])];
    this.#lastId = Math.max(Date.now(), this.#lastId + 1);
    this.set({ externalDraft: { id: this.#lastId, text, images: images.length > 0 ? images : undefined } });
  }

  taken(draft: ExternalDraft): void {
    if (this.get().externalDraft === draft) this.set({ externalDraft: null });
  }
}

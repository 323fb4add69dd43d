import { imagesOfContent, textOfContent } from "../../agent/content";
import type { ImageContent } from "../../agent/protocol";
import type { QueuedMessage } from "../../agent/responses";
import { sameRecords } from "../Store";

export interface QueueEntry extends QueuedMessage {
  readonly images: readonly ImageContent[];
}

export function sameMessage(a: QueuedMessage, b: QueuedMessage): boolean {
  return a.kind === b.kind && a.text === b.text;
}

/**
 * The agent reports its queue as bare texts; this keeps the images that went with them. Messages without images are
 * remembered too, so that equal texts line up with their own images.
 */
export class QueuedImages {
  #entries: QueueEntry[] = [];

  remember(entry: QueueEntry): void {
    this.#entries.push(entry);
  }

  forget(entry: QueueEntry): void {
    this.#entries = this.#entries.filter((other) => other !== entry);
  }

  /** The agent took a message with this content: of equal ones the oldest, steering messages first. */
  delivered(content: unknown): void {
    const text = textOfContent(content);
    const images = imagesOfContent(content) ?? [];
    const equals = this.#entries.filter((other) => other.text === text && sameRecords(other.images, images));
    const entry = equals.find(({ kind }) => kind === "steer") ?? equals[0];
    if (entry) this.forget(entry);
  }

  /** Gives each message its images and forgets them. The agent takes from the front, so matching starts at the back. */
  take(queue: readonly QueuedMessage[]): QueueEntry[] {
    const takeOne = (message: QueuedMessage): QueueEntry => {
      const entry = this.#entries.findLast((other) => sameMessage(other, message));
      if (entry) this.forget(entry);
      return entry ?? { ...message, images: [] };
    };
    return queue.toReversed().map(takeOne).reverse();
  }
}

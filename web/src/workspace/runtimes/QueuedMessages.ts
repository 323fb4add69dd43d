import { imagesOfContent, textOfContent } from "../../agent/content";
import type { ImageContent } from "../../agent/protocol";
import type { QueuedMessage } from "../../agent/responses";
import { stripCoworkPrefix } from "../../chat/cowork";
import { sameRecords } from "../Store";
import type { PendingSend } from "./PendingSend";

export interface QueueEntry extends QueuedMessage {
  readonly images: readonly ImageContent[];
}

export function sameMessage(a: QueuedMessage, b: QueuedMessage): boolean {
  return a.kind === b.kind && a.text === b.text;
}

/** A message as it was sent, made again as the user wrote it, for the composer. */
export function asTyped({ text, images }: Pick<QueueEntry, "text" | "images">): PendingSend {
  return { text: stripCoworkPrefix(text), images };
}

/**
 * Every message on its way into the agent's queue or waiting there, with its images: the
 * agent reports its queue as bare texts. Messages without images are remembered too, so that equal texts line up with
 * their own images, and so that none is lost when the agent ends before it takes them.
 *
 * Whoever removes an entry from here answers for it: the agent took it, the user has it back, or it is being sent again.
 */
export class QueuedMessages {
  /** In the order of the agent's queue, which a message sent again joins at the back. */
  #entries: QueueEntry[] = [];
  /** The order in which the user sent them, which a message sent again keeps. */
  readonly #sent = new WeakMap<QueueEntry, number>();
  #count = 0;
  /** Those whose request the agent answered: from then on, its reports of its queue tell whether they wait there. */
  readonly #accepted = new WeakSet<QueueEntry>();

  /** `sentAs` is the entry that this one sends again, if any. */
  remember(entry: QueueEntry, sentAs = entry): void {
    this.#sent.set(entry, this.#sent.get(sentAs) ?? this.#count++);
    // A message put back after a take-out is the same entry: until the agent answers again, it is on its way.
    this.#accepted.delete(entry);
    this.#entries.push(entry);
  }

  accepted(entry: QueueEntry): void {
    this.#accepted.add(entry);
  }

  /** Whether the entry was still here. */
  forget(entry: QueueEntry): boolean {
    const before = this.#entries.length;
    this.#entries = this.#entries.filter((other) => other !== entry);
    return this.#entries.length < before;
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

  /**
   * What the agent had not taken when it ended, forgotten, in the order the user sent it: the messages of the queue it
   * last reported, and those whose request it had not answered. An answered message that it no longer reports, such
   * as a command that it carried out at once, is not among them, and neither is a reported one that the page never
   * sent, which the agent may have taken just before it would have said so.
   */
  takeUntaken(reported: readonly QueuedMessage[]): QueueEntry[] {
    const accepted = this.#entries.filter((entry) => this.#accepted.has(entry));
    const onTheirWay = this.#entries.filter((entry) => !this.#accepted.has(entry));
    this.#entries = [];
    // The agent reports a message once it takes it into its queue, which may be before it answers the request.
    const claim = (message: QueuedMessage): QueueEntry[] => {
      for (const pool of [accepted, onTheirWay]) {
        const index = pool.findIndex((entry) => sameMessage(entry, message));
        if (index >= 0) return pool.splice(index, 1);
      }
      return [];
    };
    const untaken = [...reported.flatMap(claim), ...onTheirWay];
    const sent = (entry: QueueEntry) => this.#sent.get(entry) ?? 0;
    return untaken.sort((a, b) => sent(a) - sent(b));
  }
}

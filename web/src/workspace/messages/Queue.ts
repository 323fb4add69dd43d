import { type QueuedMessage, readClearedQueue } from "../../agent/responses";
import { errorText } from "../../base/errors";
import type { AgentRuntime } from "../runtimes/AgentRuntime";
import { asTyped, type QueueEntry, sameMessage } from "../runtimes/QueuedMessages";
import type { Runtimes } from "../runtimes/Runtimes";
import type { Watchable } from "../Store";
import { enqueue, imagesField, prompt } from "./prompt";

/** `handOver` passes the duty to give the entry back, should it not arrive, to the request that sends it. */
type EntryAction = (runtime: AgentRuntime, entry: QueueEntry, handOver: (entry: QueueEntry) => QueueEntry) => unknown;

/** Sends an entry as steering; it keeps the place among the user's messages of `entry`. */
function steer(runtime: AgentRuntime, entry: QueueEntry): Promise<void> {
  const { text, images } = entry;
  const request = { type: "steer", message: text, ...imagesField(images) } as const;
  return enqueue(runtime, { kind: "steer", text, images }, () => runtime.client.call(request), entry);
}

/** Sends an entry into the queue again as it was. */
function putBack(runtime: AgentRuntime, entry: QueueEntry): Promise<void> {
  const { kind, text: message, images } = entry;
  const request =
    images.length > 0
      ? ({ type: "prompt", message, images, streamingBehavior: kind } as const)
      : kind === "steer"
        ? ({ type: "steer", message } as const)
        : ({ type: "follow_up", message } as const);
  return enqueue(runtime, entry, () => runtime.client.call(request));
}

async function sendNow(runtime: AgentRuntime, entry: QueueEntry, handOver: (entry: QueueEntry) => QueueEntry) {
  if (runtime.chat.running) {
    if (entry.kind === "followUp") return steer(runtime, handOver(entry));
    await runtime.client.call({ type: "abort" });
  }
  await prompt(runtime, entry.text, handOver(entry).images);
}

/**
 * Acts on one message of the visible agent's queue, named by its row on the screen. The agent can only empty its
 * queue, so every action takes all messages out and puts the others back.
 */
export class Queue {
  /** A second action must not find the queue half rebuilt by the first. */
  readonly #lastAction = new WeakMap<AgentRuntime, Promise<void>>();

  constructor(
    private readonly parts: { runtimes: Runtimes; conversation: Watchable<{ queued: readonly QueuedMessage[] }> },
  ) {}

  readonly cancel = (row: number) => this.#actOn(row, () => {});
  readonly edit = (row: number) => this.#actOn(row, (runtime, entry) => runtime.handBack(asTyped(entry)));
  readonly steerNow = (row: number) => this.#actOn(row, sendNow);

  async #actOn(row: number, action: EntryAction): Promise<void> {
    const runtime = this.parts.runtimes.visible;
    const shown = this.parts.conversation.get().queued;
    const chosen = shown[row];
    if (!runtime || !chosen) return;
    // The agent may take messages from the front meanwhile, so equal ones are told apart from the back.
    const equalsBehind = shown.slice(row + 1).filter((other) => sameMessage(other, chosen)).length;
    const pick = (queue: QueueEntry[]) => queue.filter((other) => sameMessage(other, chosen)).at(-1 - equalsBehind);
    const previous = this.#lastAction.get(runtime) ?? Promise.resolve();
    const current = previous.then(() => this.#takeOut(runtime, pick, action));
    this.#lastAction.set(runtime, current);
    await current;
  }

  async #takeOut(runtime: AgentRuntime, pick: (queue: QueueEntry[]) => QueueEntry | undefined, action: EntryAction) {
    // Out of the agent's queue and not yet sent again: the user gets these back if the action fails.
    const inHand = new Set<QueueEntry>();
    const handOver = (entry: QueueEntry) => {
      inHand.delete(entry);
      return entry;
    };
    try {
      const answer = await runtime.client.call({ type: "clear_queue" });
      const queue = runtime.queuedImages.take(readClearedQueue(answer));
      const taken = pick(queue);
      for (const entry of queue) inHand.add(entry);
      for (const entry of queue.filter((other) => other !== taken)) await putBack(runtime, handOver(entry));
      if (taken) await action(runtime, taken, handOver);
    } catch (error) {
      runtime.notice("error", errorText(error));
      runtime.handBack(...[...inHand].map(asTyped));
    }
  }
}

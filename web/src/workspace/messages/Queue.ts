import { type QueuedMessage, readClearedQueue } from "../../agent/responses";
import { errorText } from "../../base/errors";
import { stripCoworkPrefix } from "../../chat/cowork";
import type { AgentRuntime, PendingSend } from "../runtimes/AgentRuntime";
import { type QueueEntry, sameMessage } from "../runtimes/QueuedImages";
import type { Runtimes } from "../runtimes/Runtimes";
import type { Watchable } from "../Store";
import { enqueue, imagesField, prompt } from "./prompt";

type EntryAction = (runtime: AgentRuntime, entry: QueueEntry) => Promise<void> | void;

function asTyped({ text, images }: QueueEntry): PendingSend {
  return { text: stripCoworkPrefix(text), images };
}

function steer(runtime: AgentRuntime, { text, images }: QueueEntry): Promise<void> {
  const request = { type: "steer", message: text, ...imagesField(images) } as const;
  return enqueue(runtime, { kind: "steer", text, images }, () => runtime.client.call(request));
}

function putBack(runtime: AgentRuntime, entry: QueueEntry): Promise<void> {
  if (entry.images.length > 0) return prompt(runtime, entry.text, entry.images, entry.kind);
  if (entry.kind === "steer") return steer(runtime, entry);
  return enqueue(runtime, entry, () => runtime.client.call({ type: "follow_up", message: entry.text }));
}

async function sendNow(runtime: AgentRuntime, entry: QueueEntry): Promise<void> {
  if (runtime.chat.running) {
    if (entry.kind === "followUp") return steer(runtime, entry);
    await runtime.client.call({ type: "abort" });
  }
  await prompt(runtime, entry.text, entry.images);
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
    const inHand = new Set<QueueEntry>();
    try {
      const answer = await runtime.client.call({ type: "clear_queue" });
      const queue = runtime.queuedImages.take(readClearedQueue(answer));
      const taken = pick(queue);
      for (const entry of queue) inHand.add(entry);
      for (const entry of queue.filter((other) => other !== taken)) {
        await putBack(runtime, entry);
        inHand.delete(entry);
      }
      if (taken) await action(runtime, taken);
    } catch (error) {
      runtime.notice("error", errorText(error));
      runtime.handBack(...[...inHand].map(asTyped));
    }
  }
}

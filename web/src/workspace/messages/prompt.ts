import type { ImageContent, StreamingBehavior } from "../../agent/protocol";
import { errorText } from "../../base/errors";
import type { AgentRuntime } from "../runtimes/AgentRuntime";
import { asTyped, type QueueEntry } from "../runtimes/QueuedMessages";

/** The request's `images` field, which is left out rather than sent empty. */
export function imagesField(images: readonly ImageContent[]): { images?: readonly ImageContent[] } {
  return images.length > 0 ? { images } : {};
}

/**
 * Makes a request that puts `entry` into the agent's queue, and keeps the entry for as long as it is there; `sentAs` is
 * the entry that this one sends again, if any. When the request fails, the entry goes back to the composer, unless the
 * agent took it or its end gave it back meanwhile.
 */
export async function enqueue(
  runtime: AgentRuntime,
  entry: QueueEntry,
  request: () => Promise<unknown>,
  sentAs: QueueEntry = entry,
) {
  // The agent may take the message in the same breath as it answers, so it has to be known beforehand.
  const { queuedImages } = runtime;
  queuedImages.remember(entry, sentAs);
  try {
    runtime.requireHealthy();
    await request();
    queuedImages.accepted(entry);
  } catch (error) {
    if (queuedImages.forget(entry)) runtime.handBack(asTyped(entry));
    throw error;
  }
}

/**
 * Sends a message as it stands. One that meets a run which the page has not yet heard of becomes a follow-up. A
 * message that does not arrive goes back to the composer, and the failure is thrown for the caller to report.
 */
export async function prompt(
  runtime: AgentRuntime,
  message: string,
  images: readonly ImageContent[],
  streamingBehavior?: StreamingBehavior,
): Promise<void> {
  const request = { type: "prompt", message, ...imagesField(images) } as const;
  if (streamingBehavior) {
    const entry = { kind: streamingBehavior, text: message, images };
    return enqueue(runtime, entry, () => runtime.client.call({ ...request, streamingBehavior }));
  }
  const itemsBefore = runtime.chat.items.length;
  try {
    runtime.requireHealthy();
    await runtime.client.call(request);
  } catch (error) {
    if (/already processing/i.test(errorText(error))) return prompt(runtime, message, images, "followUp");
    // An agent that shows the message has taken it, though it may have ended before it answered. Given back as
    // well, the message would go out a second time, joined to the next one.
    const typed = asTyped({ text: message, images });
    if (!shownSince(runtime, itemsBefore, typed.text)) runtime.handBack(typed);
    throw error;
  }
}

/** Whether the conversation has shown `text` as the user's message since it held `itemsBefore` items. */
function shownSince({ chat }: AgentRuntime, itemsBefore: number, text: string): boolean {
  return chat.items.slice(itemsBefore).some((item) => item.kind === "user" && item.text === text);
}

import type { ImageContent, StreamingBehavior } from "../../agent/protocol";
import { errorText } from "../../base/errors";
import type { AgentRuntime } from "../runtimes/AgentRuntime";
import type { QueueEntry } from "../runtimes/QueuedImages";

/** The request's `images` field, which is left out rather than sent empty. */
export function imagesField(images: readonly ImageContent[]): { images?: readonly ImageContent[] } {
  return images.length > 0 ? { images } : {};
}

/** Makes a request that puts `entry` into the agent's queue, and keeps the entry's images for as long as it is there. */
export async function enqueue(runtime: AgentRuntime, entry: QueueEntry, request: () => Promise<unknown>) {
  // The agent may take the message in the same breath as it answers, so it has to be known beforehand.
  const { queuedImages } = runtime;
  queuedImages.remember(entry);
  try {
    await request();
  } catch (error) {
    queuedImages.forget(entry);
    throw error;
  }
}

/** Sends a message as it stands. One that meets a run which the page has not yet heard of becomes a follow-up. */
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
  try {
    await runtime.client.call(request);
  } catch (error) {
    if (!/already processing/i.test(errorText(error))) throw error;
    await prompt(runtime, message, images, "followUp");
  }
}

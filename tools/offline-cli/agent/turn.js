// The agent's side of one exchange: streamed assistant messages and the tool calls between them.
import { randomUUID } from "node:crypto";
import { setImmediate as breathe, setTimeout as sleep } from "node:timers/promises";
import { emit, messageOf } from "../io.js";
import { numberKnob } from "../knobs.js";

/**
 * @typedef {import("../io.js").Fields} Fields
 * @typedef {{ id: string, progress: (output: string) => void }} ToolCall
 * @typedef {{ text: string, details?: Fields }} ToolResult
 */

const PIECE_LENGTH = 16 * 1024;

/** @param {string} text */
const asContent = (text) => [{ type: "text", text }];

/** @param {string} type @param {number} contentIndex @param {Fields} [fields] */
function update(type, contentIndex, fields) {
  emit({ type: "message_update", assistantMessageEvent: { type, contentIndex, ...fields } });
}

export class Turn {
  failedTools = 0;
  /** Whether the last message closed the turn, as opposed to calling a tool. */
  answered = false;
  /** The parts of the assistant message being streamed. @type {Fields[] | undefined} */
  #parts;

  /** @param {import("./conversation.js").Conversation} conversation @param {AbortSignal} signal */
  constructor(conversation, signal) {
    this.conversation = conversation;
    this.cwd = conversation.session.cwd;
    this.signal = signal;
  }

  /** Starts the next message with a thought. @param {string} text */
  think(text) {
    return this.#stream("thinking", text);
  }

  /** @param {string} text @param {number} [pauseMs] the time between two words */
  async say(text, pauseMs) {
    await this.#stream("text", text, pauseMs);
    this.end("stop");
  }

  /** Streams the text in deltas of a fixed length, without a pause, as a model does a text without spaces. @param {string} text */
  async sayInPieces(text) {
    const part = { type: "text", text: "" };
    const index = this.#open().push(part) - 1;
    update("text_start", index);
    for (let start = 0; start < text.length; start += PIECE_LENGTH) {
      const delta = text.slice(start, start + PIECE_LENGTH);
      part.text += delta;
      update("text_delta", index, { delta });
      await breathe(undefined, { signal: this.signal });
    }
    update("text_end", index, { content: text });
    this.end("stop");
  }

  /** Deltas for slots ever further past the end, then a message of one text. @param {number} times @param {number} slots */
  async skipAhead(times, slots) {
    const parts = this.#open();
    for (let count = 1; count <= times; count++) {
      update("text_delta", count * slots, { delta: "x" });
      if (count % 256 === 0) await breathe(undefined, { signal: this.signal });
    }
    parts.push({ type: "text", text: "Skipped ahead." });
    this.end("stop");
  }

  /**
   * Calls a tool. What `execute` throws becomes the tool's error, and the turn goes on unless it was stopped.
   * @param {string} name @param {Fields} args @param {(call: ToolCall) => Promise<ToolResult>} execute
   */
  async tool(name, args, execute) {
    const id = `call_${randomUUID().slice(0, 8)}`;
    const toolCall = { type: "toolCall", id, name, arguments: args };
    const index = this.#open().push(toolCall) - 1;
    update("toolcall_start", index, { id, toolName: name });
    update("toolcall_end", index, { toolCall });
    this.end("toolUse");

    const call = { toolCallId: id, toolName: name };
    /** @param {string} output */
    const progress = (output) =>
      emit({ type: "tool_execution_update", ...call, partialResult: { content: asContent(output) } });
    emit({ type: "tool_execution_start", ...call, args });
    const { text, details, isError } = await execute({ id, progress }).then(
      (result) => ({ ...result, isError: false }),
      (error) => ({ text: this.signal.aborted ? "Stopped." : messageOf(error), details: undefined, isError: true }),
    );
    if (isError) this.failedTools++;
    const result = { content: asContent(text), details };
    this.conversation.session.appendMessage({ role: "toolResult", ...call, ...result, isError });
    emit({ type: "tool_execution_end", ...call, result, isError });
    this.signal.throwIfAborted();
  }

  /**
   * Ends the message being streamed, or sends an empty one.
   * @param {"stop" | "toolUse" | "aborted" | "error"} stopReason @param {string} [errorMessage]
   */
  end(stopReason, errorMessage) {
    const message = { role: "assistant", content: this.#open(), stopReason, errorMessage };
    this.#parts = undefined;
    this.answered = stopReason !== "toolUse";
    this.conversation.session.appendMessage(message);
    emit({ type: "message_end", message });
  }

  #open() {
    if (!this.#parts) emit({ type: "message_start", message: { role: "assistant", content: [] } });
    this.answered = false;
    this.#parts ??= [];
    return this.#parts;
  }

  /** @param {"text" | "thinking"} kind @param {string} text @param {number} [pauseMs] */
  async #stream(kind, text, pauseMs = numberKnob("wordMs", 4)) {
    /** @type {Record<string, string>} */
    const part = { type: kind, [kind]: "" };
    const index = this.#open().push(part) - 1;
    const { signal } = this;
    update(`${kind}_start`, index);
    for (const [delta] of text.matchAll(/\S+\s*|\s+/g)) {
      part[kind] += delta;
      update(`${kind}_delta`, index, { delta });
      // Even at full speed the input has to be read, or Stop would never arrive.
      await (pauseMs > 0 ? sleep(pauseMs, undefined, { signal }) : breathe(undefined, { signal }));
    }
    update(`${kind}_end`, index, { content: text });
  }
}

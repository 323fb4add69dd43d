// One agent's state, and the loop that works through its messages.
import { setTimeout as sleep } from "node:timers/promises";
import { chargeRun } from "../account.js";
import { emit, fieldsOf, messageOf, textOf } from "../io.js";
import { numberKnob } from "../knobs.js";
import { countRun } from "../memory.js";
import { DEFAULT_MODEL } from "./catalog.js";
import { HELP, parseSteps } from "./instructions.js";
import { Permissions } from "./permissions.js";
import { Session } from "./session.js";
import { remember } from "./tools.js";
import { Turn } from "./turn.js";
import { notify } from "./ui.js";

/** @typedef {{ text: string, images: unknown[] }} UserMessage */

const COWORK_PREFIX = /^\[Cowork Mode.*?\]\n\n/s;
const MEMORY_REVIEW = "quorvel-memory-review";

export class Conversation {
  permissions = new Permissions();
  model = DEFAULT_MODEL;
  thinkingLevel = "off";
  autoCompaction = false;
  /** @type {{ steering: UserMessage[], followUp: UserMessage[] }} */
  #queue = { steering: [], followUp: [] };
  /** The run or manual compaction in progress. @type {{ stop: AbortController, done: Promise<void> } | undefined} */
  #work;
  /** The notes for the review at the end of this run; none while no review is planned. @type {string[] | undefined} */
  #review;

  /** @param {string} cwd */
  constructor(cwd) {
    this.session = new Session(cwd);
  }

  requireIdle() {
    if (this.#work) throw new Error("The agent is already processing a request.");
  }

  /** Starts a run, or queues the message behind the one in progress. @param {UserMessage} message @param {unknown} behavior */
  prompt(message, behavior) {
    if (this.#work && behavior) this.enqueue(behavior === "steer" ? "steering" : "followUp", message);
    else this.#begin((signal) => this.#run(message, signal));
  }

  /** An idle agent keeps the message for its next run. @param {"steering" | "followUp"} kind @param {UserMessage} message */
  enqueue(kind, message) {
    this.#queue[kind].push(message);
    this.#reportQueue();
  }

  clearQueue() {
    const texts = this.#queuedTexts();
    this.#queue = { steering: [], followUp: [] };
    this.#reportQueue();
    return texts;
  }

  /** Resolves once the agent has settled. The queue stays. */
  async abort() {
    this.#work?.stop.abort();
    await this.#work?.done;
  }

  compact() {
    return this.#begin((signal) => this.compress("manual", signal));
  }

  /** @param {string} reason @param {AbortSignal} signal @param {string} [errorMessage] makes it fail */
  async compress(reason, signal, errorMessage) {
    emit({ type: "compaction_start", reason });
    await sleep(numberKnob("compactMs", 1200), undefined, { signal }).catch(() => {});
    if (signal.aborted || errorMessage) {
      return emit({ type: "compaction_end", reason, aborted: signal.aborted, errorMessage });
    }
    const tokensBefore = this.session.tokens;
    this.session.append({ type: "compaction", message: { role: "compactionSummary", tokensBefore } });
    emit({ type: "compaction_end", reason, result: { tokensBefore, estimatedTokensAfter: this.session.tokens } });
  }

  /** @param {string} note what the review saves, if anything */
  planReview(note) {
    this.#review ??= [];
    if (note) this.#review.push(note);
  }

  /** @param {(signal: AbortSignal) => Promise<void>} task */
  #begin(task) {
    this.requireIdle();
    const stop = new AbortController();
    const done = task(stop.signal).then(() => {
      this.#work = undefined;
      // Whatever was queued too late for the task, such as during a review, gets a run of its own.
      const next = stop.signal.aborted ? undefined : this.#dequeue();
      if (next) this.prompt(next, undefined);
    });
    this.#work = { stop, done };
    return done;
  }

  /** @param {UserMessage} first @param {AbortSignal} signal */
  async #run(first, signal) {
    const opensSession = !this.session.messages.some(({ role }) => role === "user");
    emit({ type: "agent_start" });
    /** @type {UserMessage | undefined} */
    let message = first;
    while (message) {
      const current = message;
      await this.#turn(signal, (turn) => this.#answer(turn, current));
      message = signal.aborted ? undefined : this.#dequeue();
    }
    const notes = this.#review;
    this.#review = undefined;
    if (notes && !signal.aborted) await this.#turn(signal, (turn) => this.#reviewMemory(turn, notes));
    try {
      chargeRun();
      countRun(this.session.cwd, opensSession);
    } catch (error) {
      notify(`This run was not counted: ${messageOf(error)}`, "warning");
    }
    emit({ type: "agent_settled" });
    // Settling empties the interface's copy of the queue.
    if (this.#queue.steering.length + this.#queue.followUp.length > 0) this.#reportQueue();
  }

  /** @param {AbortSignal} signal @param {(turn: Turn) => Promise<void>} act */
  async #turn(signal, act) {
    const turn = new Turn(this, signal);
    try {
      await act(turn);
    } catch (error) {
      if (signal.aborted) turn.end("aborted");
      else turn.end("error", messageOf(error));
    }
  }

  /** @param {Turn} turn @param {UserMessage} message */
  async #answer(turn, { text, images }) {
    const message = { role: "user", content: [{ type: "text", text }, ...images] };
    this.session.appendMessage(message);
    emit({ type: "message_start", message });
    emit({ type: "message_end", message });

    const steps = parseSteps(text.replace(COWORK_PREFIX, ""));
    if (steps.length === 0) return turn.say(images.length > 0 ? images.map(describeImage).join("\n\n") : HELP, 0);
    for (const [index, step] of steps.entries()) {
      if (index > 0 && this.#queue.steering.length > 0) return turn.say("I am dropping the rest for your new message.");
      await step(turn);
      turn.signal.throwIfAborted();
    }
    if (!turn.answered) await turn.say(turn.failedTools > 0 ? "Done, but not every step succeeded." : "Done.");
  }

  /** @param {Turn} turn @param {string[]} notes */
  async #reviewMemory(turn, notes) {
    const marker = { customType: MEMORY_REVIEW };
    const entry = this.session.append({ type: "custom", ...marker, message: { role: "custom", ...marker } });
    emit({ type: "entry_appended", entry });
    for (const note of notes) await remember(turn, note);
    await turn.say("Nothing more is worth remembering.");
  }

  #dequeue() {
    const message = this.#queue.steering.shift() ?? this.#queue.followUp.shift();
    if (message) this.#reportQueue();
    return message;
  }

  #queuedTexts() {
    const { steering, followUp } = this.#queue;
    return { steering: steering.map(({ text }) => text), followUp: followUp.map(({ text }) => text) };
  }

  #reportQueue() {
    emit({ type: "queue_update", ...this.#queuedTexts() });
  }
}

/** @param {unknown} image @param {number} index */
function describeImage(image, index) {
  const { data, mimeType } = fieldsOf(image);
  const bytes = Buffer.from(textOf(data), "base64");
  const isPng = bytes.length >= 24 && bytes.toString("latin1", 1, 4) === "PNG";
  const size = isPng ? `, ${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)} pixels` : "";
  return `Image ${index + 1} arrived: ${mimeType}, ${bytes.length} bytes${size}.`;
}

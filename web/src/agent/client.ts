import type { Unlisten } from "../backend/bridge";
import type { AgentStartOptions, AgentTransport, ProcessMessage } from "../backend/children";
import { errorText } from "../base/errors";
import { asText, isObject, parseJson } from "../base/read";
import { cutText } from "../base/text";
import type { AgentNotification, AgentRecord, AgentRequest, AgentResponse } from "./protocol";

export class AgentError extends Error {
  override readonly name = "AgentError";

  constructor(
    message: string,
    readonly reason: "exited" | "failed" | "timeout",
  ) {
    super(message);
  }
}

export interface AgentExit {
  code: number | null;
  stderr: string;
}

export interface AgentHandlers {
  /** Every record that does not answer a pending call. */
  onRecord(record: AgentRecord): void;
  /** The child ended by itself. A child that was stopped or replaced is not reported. */
  onExit(exit: AgentExit): void;
  onInvalid?(problem: string): void;
}

export interface CallOptions {
  id?: string;
  timeoutMs?: number;
}

interface PendingCall {
  resolve(response: AgentResponse): void;
  reject(error: AgentError): void;
  timer: ReturnType<typeof setTimeout>;
}

/**
 * One agent child, seen as awaited calls and a stream of records.
 * Every start and stop opens a new generation, so nothing that an earlier child says is ever heard, and no call
 * outlives the child it was sent to. The owner calls `stop` and then `dispose`.
 */
export class AgentClient {
  private generation = 0;
  private nextId = 1;
  private running = false;
  private readonly pending = new Map<string, PendingCall>();
  private subscription?: Promise<Unlisten>;

  constructor(
    private readonly transport: AgentTransport,
    private readonly handlers: AgentHandlers,
    private readonly callTimeoutMs = 30_000,
  ) {}

  get isRunning(): boolean {
    return this.running;
  }

  /** Starts the child, in place of a running one. Rejects with an `AgentError`. */
  async start(options: AgentStartOptions): Promise<void> {
    this.rejectPending("the conversation was restarted");
    const generation = ++this.generation;
    try {
      await this.subscribe();
      // Stopped or started anew meanwhile: a child started now would have nobody to stop it.
      if (generation !== this.generation) throw new AgentError("the conversation was closed", "exited");
      this.running = true;
      await this.transport.start(generation, options);
    } catch (failure) {
      if (generation === this.generation) this.running = false;
      throw failure instanceof AgentError ? failure : new AgentError(errorText(failure), "failed");
    }
  }

  async stop(): Promise<void> {
    this.endGeneration("the conversation was closed");
    await this.transport.stop();
  }

  /** Stops listening for good. It does not stop the child. */
  dispose(): void {
    this.endGeneration("closed");
    this.subscription?.then(
      (unlisten) => unlisten(),
      () => {},
    );
    this.subscription = undefined;
  }

  /** Answers the whole response; rejects with an `AgentError`. */
  call(request: AgentRequest, options: CallOptions = {}): Promise<AgentResponse> {
    if (!this.running) return Promise.reject(new AgentError("the agent is not running", "exited"));
    const id = options.id ?? `w${this.nextId++}`;
    return new Promise((resolve, reject) => {
      const timer = setTimeout(
        () => this.take(id)?.reject(new AgentError("the agent did not answer in time", "timeout")),
        options.timeoutMs ?? this.callTimeoutMs,
      );
      this.pending.set(id, { resolve, reject, timer });
      this.transport
        .send(JSON.stringify({ ...request, id }))
        .catch((failure) => this.take(id)?.reject(new AgentError(errorText(failure), "failed")));
    });
  }

  /** Does nothing while the child is not running. */
  async notify(message: AgentNotification): Promise<void> {
    if (this.running) await this.transport.send(JSON.stringify(message));
  }

  private subscribe(): Promise<Unlisten> {
    this.subscription ??= this.transport
      .listen((generation, message) => this.receive(generation, message))
      .catch((failure) => {
        this.subscription = undefined;
        throw failure;
      });
    return this.subscription;
  }

  private receive(generation: number, { kind, data, code }: ProcessMessage): void {
    if (generation !== this.generation) return;
    if (kind === "line") {
      this.receiveLine(data);
    } else if (kind === "invalid") {
      this.handlers.onInvalid?.(data);
    } else {
      this.running = false;
      this.rejectPending("the agent stopped");
      this.handlers.onExit({ code, stderr: data });
    }
  }

  private receiveLine(line: string): void {
    const record = parseJson(line);
    if (record === undefined) this.handlers.onInvalid?.(cutText(line, 200));
    if (!isObject(record)) return;
    const call = record.type === "response" && typeof record.id === "string" ? this.take(record.id) : undefined;
    if (!call) this.handlers.onRecord(record);
    else if (record.success !== false) call.resolve(record);
    else call.reject(new AgentError(asText(record.error) || "the command failed", "failed"));
  }

  /** Whoever takes a call out is the one to settle it. */
  private take(id: string): PendingCall | undefined {
    const call = this.pending.get(id);
    clearTimeout(call?.timer);
    this.pending.delete(id);
    return call;
  }

  private rejectPending(why: string): void {
    for (const id of [...this.pending.keys()]) this.take(id)?.reject(new AgentError(why, "exited"));
  }

  private endGeneration(why: string): void {
    this.running = false;
    this.generation++;
    this.rejectPending(why);
  }
}

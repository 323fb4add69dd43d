import type { NoticeLevel } from "../../chat/state";
import { AgentRuntime, type RuntimeHost } from "./AgentRuntime";

export interface RuntimesHost extends Omit<RuntimeHost, "changed"> {
  /** The content of an item of the visible transcript grew; nothing else is different. */
  streamed(): void;
  /** Something else that can show on the screen changed. */
  changed(): void;
  /** A runtime was shown or removed. */
  switched(): void;
}

/** Every conversation of the window, in the order of creation, and which of them is visible. */
export class Runtimes {
  /** Each runtime with the signature it last showed. */
  readonly #signatures = new Map<AgentRuntime, string>();
  #visible: AgentRuntime | undefined;
  #counter = 0;
  #accepting = true;
  #restartRequests = 0;
  #restarts: Promise<unknown> = Promise.resolve();

  constructor(private readonly host: RuntimesHost) {}

  get visible(): AgentRuntime | undefined {
    return this.#visible;
  }

  get all(): AgentRuntime[] {
    return [...this.#signatures.keys()];
  }

  inFolder(project: string | null): AgentRuntime[] {
    return this.all.filter((runtime) => runtime.project === project);
  }

  holding(sessionPath: string): AgentRuntime | undefined {
    return this.all.find((runtime) => runtime.sessionFile === sessionPath);
  }

  /** The caller starts it. After `close` it is born disposed, so a late folder choice cannot leave a child behind. */
  create(project: string): AgentRuntime {
    const runtime = new AgentRuntime(`rt${++this.#counter}`, project, {
      ...this.host,
      changed: (changed, streamed) => this.#changed(changed, streamed),
    });
    if (this.#accepting) this.#signatures.set(runtime, runtime.signature);
    else void runtime.dispose();
    return runtime;
  }

  show(runtime: AgentRuntime): void {
    if (!this.#signatures.has(runtime)) return;
    this.#visible = runtime;
    this.host.switched();
  }

  /** A notice in the visible conversation; dropped when there is none. */
  notice(level: NoticeLevel, text: string): void {
    this.#visible?.notice(level, text);
  }

  /**
   * Agents read their language and the provider keys only when they start. One that is still restarting for an earlier
   * change is not idle and would miss this one, so that round is awaited, and the last request starts the next.
   */
  readonly restartIdle = async (): Promise<void> => {
    const request = ++this.#restartRequests;
    await this.#restarts;
    if (request !== this.#restartRequests) return;
    const idle = this.all.filter((runtime) => runtime.idle);
    this.#restarts = Promise.all(idle.map((runtime) => runtime.start(runtime.sessionFile)));
    await this.#restarts;
  };

  dispose(runtime: AgentRuntime): Promise<void> {
    this.#signatures.delete(runtime);
    if (this.#visible === runtime) this.#visible = undefined;
    this.host.switched();
    return runtime.dispose();
  }

  open(): void {
    this.#accepting = true;
  }

  /** Removes every runtime at once, and settles when their children have ended. */
  async close(): Promise<void> {
    this.#accepting = false;
    await Promise.all(this.all.map((runtime) => this.dispose(runtime)));
  }

  #changed(runtime: AgentRuntime, streamed: boolean): void {
    const visible = runtime === this.#visible;
    if (streamed) {
      if (visible) this.host.streamed();
      return;
    }
    const { signature } = runtime;
    if (!visible && signature === this.#signatures.get(runtime)) return;
    this.#signatures.set(runtime, signature);
    this.host.changed();
  }
}

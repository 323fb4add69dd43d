import type { JsonObject } from "../../base/read";
import type { BackendBridge, NativeEvent, Unlisten } from "../bridge";

/** Answers one command. What it throws or rejects with is the command's failure. */
export type FakeCommand = (args: JsonObject) => unknown;

/** Stands in for the native side in unit tests. A command that it was not given answers null. */
export class FakeBridge implements BackendBridge {
  readonly calls: { name: string; args: JsonObject }[] = [];
  private readonly listeners = new Set<{ event: NativeEvent; handler: (payload: unknown) => void }>();

  /** `commands` may be changed while the test runs. */
  constructor(readonly commands: Record<string, FakeCommand>) {}

  async invoke(name: string, args: JsonObject): Promise<unknown> {
    this.calls.push({ name, args });
    return (await this.commands[name]?.(args)) ?? null;
  }

  async listen(event: NativeEvent, handler: (payload: unknown) => void): Promise<Unlisten> {
    const listener = { event, handler };
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  emit(event: NativeEvent, payload: unknown): void {
    for (const listener of [...this.listeners]) if (listener.event === event) listener.handler(payload);
  }

  /** The arguments of every call of one command, oldest first. */
  argsOf(name: string): JsonObject[] {
    return this.calls.filter((call) => call.name === name).map((call) => call.args);
  }

  get listenerCount(): number {
    return this.listeners.size;
  }
}

/** Puts a fresh bridge in place of the shell's. */
export function installFakeBridge(commands: Record<string, FakeCommand> = {}): FakeBridge {
  const bridge = new FakeBridge(commands);
  window.quorvel = bridge;
  return bridge;
}

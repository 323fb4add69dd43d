// The long steps of packaging, as children that a stop of the script ends too.
import { spawn } from "node:child_process";
import { constants } from "node:os";

const stopped = new AbortController();
/** The status the script ends with once a signal has stopped it, as a shell reports one. */
export let stopStatus: number | undefined;

/**
 * From now on, an interrupt, a hang-up or a termination stops the running child and fails what waits for it. A second
 * one, as an impatient Ctrl+C sends, changes nothing: it must not cut short the removal of what the run had made.
 */
export function stopOnSignals(): void {
  for (const signal of ["SIGINT", "SIGTERM", "SIGHUP"] as const) {
    process.on(signal, () => {
      stopStatus ??= 128 + constants.signals[signal];
      stopped.abort(new Error(`Stopped by ${signal}.`));
    });
  }
}

/**
 * Fails once the script has been stopped, by a signal that came while synchronous work held the event loop too: the
 * loop reads such a signal in one turn and runs its handler in the next, so this lets two turns go by first.
 */
export async function throwIfStopped(): Promise<void> {
  for (let turn = 0; turn < 2; turn++) await new Promise((resolve) => setImmediate(resolve));
  stopped.signal.throwIfAborted();
}

export interface RunOptions {
  env?: NodeJS.ProcessEnv;
  /**
   * Runs the child in a process group of its own, which a stop ends whole: for a packer, whose tools would otherwise
   * go on writing into a folder that is being removed. Not for a program that may ask on the terminal, as minisign
   * asks for a key's password: a group of its own may not read from it.
   */
  ownGroup?: boolean;
}

/**
 * Runs a program with its output shown, and settles once it has ended: resolves when it succeeded, rejects when it
 * failed or the script was stopped, after the stopped child has ended.
 */
export async function run(program: string, args: string[], { env, ownGroup = false }: RunOptions = {}): Promise<void> {
  stopped.signal.throwIfAborted();
  const child = spawn(program, args, { env, stdio: "inherit", detached: ownGroup });
  const stop = () => {
    if (!ownGroup || child.pid === undefined) return void child.kill("SIGTERM");
    try {
      process.kill(-child.pid, "SIGTERM");
    } catch {
      // The group has ended already.
    }
  };
  stopped.signal.addEventListener("abort", stop, { once: true });
  try {
    const [code, signal] = await new Promise<[number | null, NodeJS.Signals | null]>((resolve, reject) => {
      child.once("error", reject);
      child.once("close", (...ended) => resolve(ended));
    });
    stopped.signal.throwIfAborted();
    if (code !== 0) throw new Error(`${program} failed (${signal ?? `status ${code}`}).`);
  } finally {
    stopped.signal.removeEventListener("abort", stop);
  }
}

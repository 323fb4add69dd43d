// Runs a command line, for the agent's tool and for the user's own commands.
import { spawn } from "node:child_process";
import { once } from "node:events";

const MAX_OUTPUT = 50_000;

/**
 * An abort kills the command with everything it started. Output beyond the limit is dropped.
 * @param {string} command @param {string} cwd @param {AbortSignal} signal
 * @param {(delta: string, output: string) => void} onOutput
 */
export async function runShell(command, cwd, signal, onOutput) {
  signal.throwIfAborted();
  const child = spawn("bash", ["-c", command], { cwd, detached: true, stdio: ["ignore", "pipe", "pipe"] });
  const kill = () => {
    try {
      if (child.pid) process.kill(-child.pid, "SIGKILL");
    } catch {
      // The group has already gone.
    }
  };
  signal.addEventListener("abort", kill);
  let output = "";
  let truncated = false;
  for (const stream of [child.stdout, child.stderr]) {
    stream.setEncoding("utf8").on("data", (/** @type {string} */ chunk) => {
      const delta = chunk.slice(0, MAX_OUTPUT - output.length);
      truncated ||= delta.length < chunk.length;
      output += delta;
      if (delta) onOutput(delta, output);
    });
  }
  try {
    await once(child, "close");
    return { output, exitCode: child.exitCode ?? undefined, cancelled: signal.aborted, truncated };
  } finally {
    signal.removeEventListener("abort", kill);
  }
}

import { readFileSync } from "node:fs";
import { childrenOf } from "../../tests/e2e/support/processes";

/** The most that the process has ever held resident, in MiB. */
export function peakMemory(pid: number): number {
  return Number(/VmHWM:\s*(\d+)/.exec(readFileSync(`/proc/${pid}/status`, "utf8"))?.[1]) / 1024;
}

/** The program and the engine's processes, without the CLI. */
export function ownProcesses(pid: number): number[] {
  return [pid, ...childrenOf(pid, "/WebKit")];
}

/** In MiB, with shared pages divided among those who share them. */
export function proportionalMemory(pid: number): number {
  const kibibytes = (process: number) =>
    Number(/^Pss:\s*(\d+)/m.exec(readFileSync(`/proc/${process}/smaps_rollup`, "utf8"))?.[1]);
  return ownProcesses(pid).reduce((sum, process) => sum + kibibytes(process), 0) / 1024;
}

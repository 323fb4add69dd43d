import type { ChildProcess } from "node:child_process";
import { once } from "node:events";
import { readdirSync, readFileSync } from "node:fs";
import { setTimeout as sleep } from "node:timers/promises";
import { EVENT_MS } from "./deadlines";

/** Asks until the answer is truthy. An attempt that throws counts as a no, and explains the failure in the end. */
export async function until<T>(what: string, ask: () => T | Promise<T>, limitMs = EVENT_MS): Promise<NonNullable<T>> {
  let cause: unknown;
  for (const deadline = Date.now() + limitMs; Date.now() < deadline; await sleep(25)) {
    try {
      const answer = await ask();
      if (answer) return answer;
    } catch (error) {
      cause = error;
    }
  }
  throw new Error(`gave up waiting for ${what}`, { cause });
}

/** Empty once the process is gone. */
function readProc(pid: number | string, file: string): string {
  try {
    return readFileSync(`/proc/${pid}/${file}`, "utf8");
  } catch {
    return "";
  }
}

/** The fields of /proc/PID/stat from the third, the state, on. */
export function statusFields(pid: number | string): string[] {
  const stat = readProc(pid, "stat");
  return stat === "" ? [] : stat.slice(stat.lastIndexOf(")") + 2).split(" ");
}

/** The files that the process has mapped, its shared libraries among them, each once. */
export function mappedFiles(pid: number): string[] {
  return Array.from(new Set(readProc(pid, "maps").match(/(?<= )\/.*$/gm)));
}

export function isRunning(pid: number): boolean {
  return (statusFields(pid)[0] ?? "Z") !== "Z";
}

/** The direct children whose command line, with blanks between its arguments, holds `text`. */
export function childrenOf(pid: number, text = ""): number[] {
  return readdirSync("/proc")
    .filter((entry) => /^\d+$/.test(entry) && statusFields(entry)[1] === `${pid}`)
    .filter((entry) => readProc(entry, "cmdline").replaceAll("\0", " ").includes(text))
    .map(Number);
}

export async function stopChild(child: ChildProcess): Promise<void> {
  if (child.exitCode !== null || child.signalCode !== null) return;
  const exited = once(child, "exit");
  child.kill();
  await exited;
}

export async function firstLineOf(child: ChildProcess): Promise<string> {
  for await (const chunk of child.stdout?.iterator({ destroyOnReturn: false }) ?? []) return String(chunk).trim();
  throw new Error(`${child.spawnfile} ended without a word`);
}

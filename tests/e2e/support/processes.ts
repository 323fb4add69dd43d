import { type ChildProcess, type SpawnOptions, spawn } from "node:child_process";
import { once } from "node:events";
import { readdirSync, readFileSync, readlinkSync } from "node:fs";
import { setTimeout as sleep } from "node:timers/promises";
import { EVENT_MS, TRY_MS } from "./deadlines";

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

/** Acts, and again each time the act has shown no effect within a try, until it has; the effect is the answer. */
export function repeatUntil<T>(what: string, act: () => unknown, done: () => T | Promise<T>): Promise<NonNullable<T>> {
  return until(what, async () => {
    act();
    return until(what, done, TRY_MS);
  });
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

/** The value of one variable of the environment that the process started with; undefined once it is gone. */
export function environmentValue(pid: number, name: string): string | undefined {
  const entry = readProc(pid, "environ")
    .split("\0")
    .find((line) => line.startsWith(`${name}=`));
  return entry?.slice(name.length + 1);
}

export function isRunning(pid: number): boolean {
  return (statusFields(pid)[0] ?? "Z") !== "Z";
}

/** The live processes for which `matches` holds, by their ids. */
function processesWhere(matches: (pid: number) => boolean): number[] {
  return readdirSync("/proc")
    .filter((entry) => /^\d+$/.test(entry))
    .map(Number)
    .filter((pid) => matches(pid) && isRunning(pid));
}

/** The direct children whose command line, with blanks between its arguments, holds `text`. */
export function childrenOf(pid: number, text = ""): number[] {
  return processesWhere(
    (child) => statusFields(child)[1] === `${pid}` && readProc(child, "cmdline").replaceAll("\0", " ").includes(text),
  );
}

/** Empty once the process whose link it is is gone. */
function readLink(path: string): string {
  try {
    return readlinkSync(path);
  } catch {
    return "";
  }
}

/** The processes that run the program file at `path`: its path, not a copy of it nor a link to it. */
export function runningFrom(path: string): number[] {
  return processesWhere((pid) => readLink(`/proc/${pid}/exe`) === path);
}

export async function stopChild(child: ChildProcess): Promise<void> {
  if (child.exitCode !== null || child.signalCode !== null) return;
  const exited = once(child, "exit");
  child.kill();
  await exited;
}

/** Whether the process holds a socket that listens for TCP connections on `port`, on any address. */
export function listensOn(pid: number, port: number): boolean {
  let descriptors: string[];
  try {
    descriptors = readdirSync(`/proc/${pid}/fd`);
  } catch {
    return false;
  }
  const sockets = new Set(
    descriptors
      .map((fd) => readLink(`/proc/${pid}/fd/${fd}`))
      .filter((target) => target.startsWith("socket:["))
      .map((target) => target.slice("socket:[".length, -1)),
  );
  // Each line: slot, local address:port in hexadecimal, remote address, state (0A is listening), ..., inode.
  return ["net/tcp", "net/tcp6"].some((table) =>
    readProc(pid, table)
      .split("\n")
      .slice(1)
      .map((line) => line.trim().split(/ +/))
      .some(
        ([, local, , state, , , , , , inode]) =>
          state === "0A" && Number.parseInt(local?.split(":")[1] ?? "", 16) === port && sockets.has(inode ?? ""),
      ),
  );
}

/** Sends the signal, to a process that may have ended meanwhile. */
export function signal(pid: number, name: NodeJS.Signals): void {
  try {
    process.kill(pid, name);
  } catch {
    // It has.
  }
}

/** The live processes of the session that `leader` began. */
function sessionOf(leader: number): number[] {
  return processesWhere((pid) => statusFields(pid)[3] === `${leader}`);
}

/** The children started by `spawnInSession` that `endSession` has not yet seen to. */
const sessionLeaders = new Set<number>();

// A signal that ends this process, as Ctrl+C in a terminal does, reaches no session of its own: each of their processes
// gets it too, and then this process takes it as it would have.
for (const name of ["SIGINT", "SIGTERM", "SIGHUP"] as const) {
  process.once(name, () => {
    for (const pid of [...sessionLeaders].flatMap(sessionOf)) signal(pid, name);
    if (process.listenerCount(name) === 0) process.kill(process.pid, name);
  });
}

/**
 * Starts a program as the leader of a session of its own. What it starts stays in that session, and what those start,
 * though their parents end: `endSession` waits for them all.
 */
export function spawnInSession(program: string, args: string[], options: SpawnOptions): ChildProcess {
  const child = spawn(program, args, { ...options, detached: true });
  if (child.pid !== undefined) sessionLeaders.add(child.pid);
  return child;
}

/**
 * Ends a child that `spawnInSession` started, and waits until every process of its session is gone too. A program's
 * engine processes, watcher and agents end a moment after it, and write in its folders meanwhile. Those that outlive
 * the wait are killed, and the wait fails with their names.
 */
export async function endSession(child: ChildProcess): Promise<void> {
  await stopChild(child);
  const leader = child.pid;
  if (leader === undefined) return;
  try {
    await until(`the processes that ${child.spawnfile} started to end`, () => sessionOf(leader).length === 0);
  } catch (error) {
    const left = sessionOf(leader);
    const names = left.map((pid) => readProc(pid, "comm").trim());
    for (const pid of left) signal(pid, "SIGKILL");
    // Gone only once the kernel has taken them: until then they may still hold and write files.
    await until(`the killed processes of ${child.spawnfile} to go`, () => sessionOf(leader).length === 0).catch(
      () => {},
    );
    throw new Error(`${child.spawnfile} left ${names.join(", ")} running`, { cause: error });
  } finally {
    sessionLeaders.delete(leader);
  }
}

export async function firstLineOf(child: ChildProcess): Promise<string> {
  for await (const chunk of child.stdout?.iterator({ destroyOnReturn: false }) ?? []) return String(chunk).trim();
  throw new Error(`${child.spawnfile} ended without a word`);
}

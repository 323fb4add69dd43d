#!/usr/bin/env node
// A stand-in for the Quorvel CLI, for development and tests. See README.md.
import { emit, messageOf } from "./io.js";
import { knob } from "./knobs.js";

const args = process.argv.slice(2);
const [first = "", verb = "", provider = ""] = args;
const command = first === "--mode" && verb === "rpc" ? "agent" : first;

/** @param {string} name */
const option = (name) => (args.includes(name) ? args[args.indexOf(name) + 1] : undefined);

// Each command loads only its own modules: the application starts a child for every one-shot call.
/** @type {Map<string, () => Promise<void>>} */
const COMMANDS = new Map([
  ["agent", async () => (await import("./agent/serve.js")).serve(option("--permission-mode") ?? "ask")],
  ["login", async () => (await import("./login.js")).login()],
  ["logout", async () => (await import("./account.js")).setSignedIn(false)],
  ["usage", async () => emit((await import("./account.js")).usage())],
  ["byok", async () => emit(await (await import("./account.js")).byok(verb, provider))],
  ["memory", async () => emit((await import("./memory.js")).memoryCommand(verb, option("--payload") ?? "{}"))],
]);

/** @type {Map<unknown, () => Promise<void>>} */
const FAULTS = new Map([
  ["fail", () => Promise.reject(new Error(`${command} failed on purpose`))],
  ["silent", async () => {}],
  ["nonsense", async () => emit(["nonsense", 42])],
  ["hang", async () => void setInterval(() => {}, 60_000)],
]);

try {
  const run = FAULTS.get(knob("faults", command)) ?? COMMANDS.get(command);
  if (!run) throw new Error("unknown command; expected --mode rpc, login, logout, usage, byok or memory");
  await run();
} catch (error) {
  console.error(`offline-cli: ${messageOf(error)}`);
  process.exit(1);
}

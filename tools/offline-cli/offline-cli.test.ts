import { spawn, spawnSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, realpathSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { createInterface } from "node:readline";
import { afterEach, beforeEach, describe, expect, it, onTestFinished, vi } from "vitest";
import { git } from "../../tests/support/git";
import { unifiedDiff } from "./agent/diff.js";
import { type Fields, fieldsOf, listOf, parseFields, textOf } from "./io.js";

const BIN = join(import.meta.dirname, "bin.js");
let root: string;
let project: string;

const options = () => ({ cwd: project, env: { ...process.env, QUORVEL_CODING_AGENT_DIR: root } });
const setKnobs = (knobs: Fields) => writeFileSync(join(root, "offline-cli/knobs.json"), JSON.stringify(knobs));
const oneShot = (args: string[], input = "") =>
  parseFields(spawnSync(process.execPath, [BIN, ...args], { ...options(), input, encoding: "utf8" }).stdout);
const memory = (verb: string, payload: Fields = {}) =>
  oneShot(["memory", verb, "--json", "--payload", JSON.stringify({ cwd: project, ...payload })]);

beforeEach(() => {
  root = realpathSync(mkdtempSync(join(tmpdir(), "offline-cli-")));
  project = join(root, "project");
  mkdirSync(project);
  mkdirSync(join(root, "offline-cli"));
  setKnobs({ wordMs: 0, compactMs: 0 });
});
afterEach(() => rmSync(root, { recursive: true, maxRetries: 3 }));

function start(...args: string[]) {
  const child = spawn(process.execPath, [BIN, ...args], { ...options(), stdio: ["pipe", "pipe", "inherit"] });
  onTestFinished(() => void child.kill());
  const unread: Fields[] = [];
  createInterface(child.stdout).on("line", (line) => unread.push(parseFields(line)));
  const send = (record: Fields) => child.stdin.write(`${JSON.stringify(record)}\n`);
  /** Takes the oldest record that has these fields. */
  const next = (wanted: Fields) =>
    vi.waitFor(
      () => {
        const index = unread.findIndex((record) => Object.entries(wanted).every(([key, is]) => record[key] === is));
        if (index < 0) throw new Error(`no record with ${JSON.stringify(wanted)}`);
        return fieldsOf(unread.splice(index, 1)[0]);
      },
      { timeout: 15_000, interval: 5 },
    );
  const call = (type: string, fields: Fields = {}) => {
    send({ type, id: type, ...fields });
    return next({ type: "response", id: type });
  };
  const data = async (type: string, fields?: Fields) => fieldsOf((await call(type, fields)).data);
  return {
    next,
    call,
    data,
    answer: async (value: string) => {
      const { id, options } = await next({ method: "select" });
      send({ type: "extension_ui_response", id, value });
      return options;
    },
    run: async (message: string) => {
      await call("prompt", { message });
      await next({ type: "agent_settled" });
    },
    texts: async (role: string) =>
      listOf((await data("get_messages")).messages)
        .map(fieldsOf)
        .filter((message) => message.role === role)
        .flatMap(({ content }) => listOf(content).flatMap((part) => textOf(fieldsOf(part).text) || [])),
  };
}

const startAgent = (mode = "auto") => start("--mode", "rpc", "--permission-mode", mode);

describe("the agent", () => {
  it("changes files only as the user, the permission mode and plan mode allow", async () => {
    const agent = startAgent("ask");
    const running = agent.run(
      "write a.txt: no, then write b.txt: one, then edit b.txt: one => two, then run rm -r b.txt",
    );
    await agent.answer("Deny");
    await agent.answer("Allow for this session");
    expect(await agent.answer("Deny")).toEqual(["Allow once", "Deny"]);
    await running;
    await agent.call("prompt", { message: "/plan" });
    await agent.run("write b.txt: three");
    expect(existsSync(join(project, "a.txt"))).toBe(false);
    expect(readFileSync(join(project, "b.txt"), "utf8")).toBe("two\n");
  });

  it("follows its whole tour, and explains itself to anything else", async () => {
    const agent = startAgent();
    const running = agent.run("tour, then compact, then remember Tabs, then spaces");
    await agent.answer('{"selected":["SQLite"]}');
    await agent.answer('{"selected":["Lint"],"custom":"Fuzzing"}');
    await running;
    await agent.run("Run the tests");
    expect(await agent.next({ type: "tool_execution_end", toolName: "browser_open" })).toMatchObject({
      result: { details: { kind: "browser_open", path: "tour/index.html" } },
    });
    const answers = await agent.texts("assistant");
    expect(answers).toContain("You answered: SQLite; Lint, Fuzzing");
    expect(answers.at(-1)).toContain("offline stand-in");
    expect(memory("list")).toMatchObject({
      state: { workspace: { turns: 2, entries: [{ text: "Tabs, then spaces" }] } },
    });
  });

  it("keeps its queue over a stop, and takes steering messages first", async () => {
    const agent = startAgent();
    await agent.call("prompt", { message: "run echo started; sleep 600" });
    await agent.next({ type: "tool_execution_update" });
    expect((await agent.call("prompt", { message: "say x" })).error).toMatch("already processing");
    await agent.call("prompt", { message: "say last", streamingBehavior: "followUp" });
    await agent.call("steer", { message: "say second" });
    await agent.call("abort");
    await agent.next({ type: "agent_settled" });
    await agent.run("say first");
    expect(await agent.texts("assistant")).toEqual(["first", "second", "last"]);
  });

  it("branches into a saved session that another agent can open", async () => {
    const agent = startAgent();
    await agent.run("say one");
    const { leafId } = await agent.data("get_entries");
    await agent.run("say two");
    const parent = (await agent.data("get_state")).sessionFile;
    await agent.call("prompt", { message: `/branch ${leafId}` });
    const sessionPath = textOf((await agent.data("get_state")).sessionFile);
    const [header = ""] = readFileSync(sessionPath, "utf8").split("\n");
    expect(parseFields(header)).toMatchObject({ type: "session", cwd: project, parentSession: parent });

    const other = startAgent();
    await other.call("switch_session", { sessionPath });
    expect(await other.texts("user")).toEqual(["say one"]);
  });

  it("stops the user's own command", async () => {
    const agent = startAgent();
    const result = agent.data("bash", { command: "echo started; sleep 600" });
    await agent.next({ type: "bash_execution_update", id: "bash" });
    await agent.call("abort_bash");
    expect(await result).toEqual({ output: "started\n", cancelled: true, truncated: false });
  });
});

describe("the account", () => {
  it("is signed in from the start, and again after a sign-in that a test lets through", async () => {
    expect(oneShot(["usage", "--json"])).toHaveProperty("balance_micros");
    oneShot(["logout"]);
    setKnobs({ login: "wait" });
    const login = start("login", "--json");
    await login.next({ event: "code" });
    expect(oneShot(["usage", "--json"])).toEqual({ error: { code: "not_signed_in" } });
    setKnobs({ login: "succeed" });
    await login.next({ event: "done" });
    expect(oneShot(["usage", "--json"])).toHaveProperty("balance_micros");
  });

  it("notes that a provider has a key without storing it", () => {
    expect(oneShot(["byok", "key", "openrouter", "--json"], '{"key":"hush-hush"}\n')).toEqual({ ok: true });
    expect(oneShot(["byok", "status", "--json"]).providers).toContainEqual(
      expect.objectContaining({ id: "openrouter", saved: true }),
    );
    expect(spawnSync("grep", ["-r", "hush-hush", root]).status).toBe(1);
  });

  it("answers a refused note with its code and changes nothing", () => {
    expect(memory("import", { notes: ["one", "one", "two"] })).toMatchObject({ ok: true, added: 2 });
    expect(memory("add", { scope: "global", text: "password: hunter2" })).toEqual({ ok: false, error: "secret" });
    expect(memory("remove", { scope: "global", id: "gone" })).toEqual({ ok: false, error: "not_found" });
    expect(memory("list")).toMatchObject({ state: { global: { entries: [{ text: "one" }, { text: "two" }] } } });
  });
});

const numbers = Array.from({ length: 30 }, (_, index) => `${index}\n`).join("");

it.each([
  ["changes far apart", numbers, numbers.replace("2\n", "two\nand a half\n").replace("25\n", "")],
  ["a lost last line feed", "a\nb\n", "a\nb"],
  ["an emptied file", "a\n", ""],
  ["lines that look like headers", "-- old\n", "++ new\n"],
])("writes a diff that git applies: %s", (_name, before, after) => {
  writeFileSync(join(project, "file"), before);
  git(project, ["apply"], unifiedDiff("file", before, after));
  expect(readFileSync(join(project, "file"), "utf8")).toBe(after);
});

import { readFileSync } from "node:fs";
import { join } from "node:path";
import { expect, it } from "vitest";
import type { App } from "./support/app";
import { setUpDesktop } from "./support/fixtures";
import { Home } from "./support/home";
import { childrenOf, isRunning, statusFields, until } from "./support/processes";
import { startShellAgent, withShellAgents } from "./support/shell-agents";

const { desktop, launch } = setUpDesktop();

/** Starts collecting the payloads of an event, and answers a way to read those of one generation. */
async function record(app: App, event: "agent" | "login"): Promise<(generation: number) => Promise<unknown[]>> {
  await app.evaluate(async (name) => {
    const heard: unknown[] = [];
    Reflect.set(window, name, heard);
    await window.quorvel.listen(name, (payload) => heard.push(payload));
  }, event);
  return async (generation) => {
    const heard: { generation: number }[] = await app.evaluate((name) => Reflect.get(window, name), event);
    return heard.filter((payload) => payload.generation === generation);
  };
}

it("reports the installation, and saves preferences and recent projects", async () => {
  const home = new Home(desktop.folder);
  home.write(".quorvel/agent/desktop.json", JSON.stringify({ recent_projects: ["/gone"] }));
  const app = await launch({ home, env: { QUORVEL_WEB_URL: "https://site.test" } });

  expect(await app.invoke("set_prefs", { language: "de" })).toEqual({ language: "de", permissionMode: null });
  await expect(app.invoke("set_prefs", { permissionMode: "manual" })).rejects.toThrow("unsupported permission mode");
  await app.invoke("agent_start", { agent: "a", generation: 1, cwd: home.project, permissionMode: "ask" });

  expect(await app.evaluate(async () => JSON.stringify(await window.quorvel.invoke("app_info", {})))).toBe(
    JSON.stringify({
      version: JSON.parse(readFileSync("package.json", "utf8")).version,
      agent_dir: home.agentDir,
      cli_error: null,
      language: "de",
      permission_mode: null,
      recent_projects: [home.project],
      web_url: "https://site.test",
    }),
  );
  expect(readFileSync(join(home.agentDir, "desktop.json"), "utf8")).toContain("/gone");
});

it("runs the CLI's one-shot commands and its sign-in", async () => {
  const app = await launch();
  const ask = async (command: string, args = {}) => JSON.parse(String(await app.invoke(command, args)));

  expect(await ask("byok_provider", { verb: "key", provider: "openrouter", key: "sk-123456" })).toMatchObject({
    ok: true,
  });
  expect(JSON.stringify(await ask("byok_status"))).toContain("openrouter");
  expect(await ask("memory", { verb: "list", payload: "{}" })).toMatchObject({ ok: true });
  expect(await ask("usage")).toBeTypeOf("object");
  expect(await app.invoke("sign_out")).toBeNull();

  const heard = await record(app, "login");
  await app.invoke("login_start", { generation: 70 });
  await expect.poll(() => heard(70)).toContainEqual(expect.objectContaining({ agent: "", kind: "line" }));
  expect(await app.invoke("login_cancel")).toBeNull();
  await expect.poll(async () => (await heard(70)).at(-1)).toMatchObject({ kind: "exit" });
});

it("relays lines in the order of the calls, and tells a replaced agent from its successor", async () => {
  const app = await launch(withShellAgents(desktop));
  const heard = await record(app, "agent");
  await startShellAgent(app, "a", 70, "cat; echo bye >&2; exit 3");
  const lines = Array.from({ length: 200 }, (_, n) => JSON.stringify({ cut: "😀"[0], n }));
  await app.evaluate(
    (all) => Promise.all(all.map((line) => window.quorvel.invoke("agent_send", { agent: "a", line }))),
    lines,
  );
  await startShellAgent(app, "a", 71, "echo true; cat");

  const first = { agent: "a", generation: 70 };
  await expect
    .poll(() => heard(70))
    .toEqual([
      ...lines.map((data) => ({ ...first, kind: "line", data, code: null })),
      { ...first, kind: "exit", data: "bye", code: 3 },
    ]);
  await expect.poll(() => heard(71)).toMatchObject([{ data: "true" }]);
  await app.invoke("agent_stop", { agent: "a" });
  await expect(app.invoke("agent_send", { agent: "a", line: "1" })).rejects.toThrow("the agent is not running");
});

it("relays a huge record whole, and lets a quiet agent be heard beside one that floods", async () => {
  const app = await launch(withShellAgents(desktop));
  const huge = JSON.stringify('é€😀"'.repeat(400_000));
  app.home.write("huge", `${huge}\n`);
  await startShellAgent(app, "flood", 1, "exec yes 1");
  await startShellAgent(app, "quiet", 1, "read go; cat ../huge; cat");

  const heard = await app.evaluate(async () => {
    const line = new Promise((resolve) =>
      window.quorvel.listen(
        "agent",
        (payload) => Reflect.get(Object(payload), "agent") === "quiet" && resolve(payload),
      ),
    );
    await window.quorvel.invoke("agent_send", { agent: "quiet", line: "1" });
    return Reflect.get(Object(await line), "data");
  });
  expect(heard === huge).toBe(true);
});

it("lets agents finish when the window closes, and kills the one that will not", async () => {
  const app = await launch(withShellAgents(desktop));
  await startShellAgent(app, "saving", 1, "cat; seq 100000 && echo saved > ../saved");
  await startShellAgent(app, "plain", 1, "cat");
  await startShellAgent(app, "deaf", 1, "while sleep 0.1; do :; done");
  const agents = childrenOf(app.pid, "--mode rpc");
  expect(agents.length).toBeGreaterThanOrEqual(3);

  await app.invoke("window_close").catch(() => {});
  await expect.poll(() => isRunning(app.pid)).toBe(false);
  expect(agents.filter(isRunning)).toEqual([]);
  expect(readFileSync(join(app.home.path, "saved"), "utf8")).toBe("saved\n");
});

it("leaves nothing behind after SIGKILL, not even what a deaf agent and a deaf sign-in started", async () => {
  const home = new Home(desktop.folder);
  const started = join(home.path, "grandchildren");
  // The agent and the sign-in alike: each starts a grandchild, answers, and then ignores the end of its input.
  const cli = home.write(
    "cli.sh",
    `case "$1" in --mode | login) ;; *) echo '{}'; exit ;; esac
    sleep 600 </dev/null >/dev/null 2>&1 & echo $! >> "$HOME/grandchildren"; echo '{}'; while sleep 0.1; do :; done`,
  );
  const app = await launch({ home, env: { QUORVEL_NODE: "sh", QUORVEL_CLI: cli } });
  await app.invoke("agent_start", { agent: "a", generation: 1, cwd: home.project, permissionMode: "ask" });
  await app.invoke("login_start", { generation: 1 });
  const grandchildren = await until("both grandchildren", () => {
    const pids = readFileSync(started, "utf8").trim().split("\n").map(Number);
    return pids.length === 2 ? pids : undefined;
  });
  const ours = [
    ...childrenOf(app.pid, "--mode rpc"),
    ...childrenOf(app.pid, "login --json"),
    ...grandchildren,
    ...childrenOf(app.pid).filter((pid) => readFileSync(`/proc/${pid}/comm`, "utf8") === "quorvel-watch\n"),
  ];
  expect(ours).toHaveLength(5);

  process.kill(app.pid, "SIGKILL");
  await expect.poll(() => ours.filter(isRunning)).toEqual([]);
});

it.each(["SIGTERM", "SIGKILL"])("leaves no agent that ends with its input after %s", async (signal) => {
  const app = await launch(withShellAgents(desktop));
  for (const agent of ["a", "b"]) await startShellAgent(app, agent, 1, "cat");
  const agents = childrenOf(app.pid, "--mode rpc");
  expect(agents.length).toBeGreaterThanOrEqual(2);

  process.kill(app.pid, signal);
  await expect.poll(() => agents.filter(isRunning)).toEqual([]);
});

/** What an agent leaves running in its own group after it has ended, with the end of its conversation. */
const conversationEnds: [string, (app: App) => Promise<unknown>][] = [
  ["the conversation is stopped", (app) => app.invoke("agent_stop", { agent: "a" })],
  ["the conversation is restarted", (app) => startShellAgent(app, "a", 2, "cat")],
  ["the window closes", (app) => app.invoke("window_close").catch(() => {})],
  ["the application is killed", async (app) => process.kill(app.pid, "SIGKILL")],
];

it.each(conversationEnds)("ends what an agent that has ended left in its group when %s", async (_, end) => {
  const app = await launch(withShellAgents(desktop));
  const heard = await record(app, "agent");
  await startShellAgent(app, "a", 1, "sleep 1000 </dev/null >/dev/null 2>&1 & echo $! >left; exit 5");
  await expect.poll(() => heard(1)).toMatchObject([{ kind: "exit", code: 5 }]);
  const left = Number(readFileSync(join(app.home.path, "a-1/left"), "utf8"));
  expect(isRunning(left)).toBe(true);

  await end(app);
  await expect.poll(() => isRunning(left)).toBe(false);
  if (isRunning(app.pid)) expect(zombiesOf(app.pid)).toEqual([]);
});

it("reaps an agent that ended by itself, leaving nothing, once its conversation is stopped", async () => {
  const app = await launch(withShellAgents(desktop));
  const heard = await record(app, "agent");
  await startShellAgent(app, "a", 1, "exit 4");
  await expect.poll(() => heard(1)).toMatchObject([{ kind: "exit", code: 4 }]);
  await app.invoke("agent_stop", { agent: "a" });
  await expect.poll(() => zombiesOf(app.pid)).toEqual([]);
});

function zombiesOf(pid: number): number[] {
  return childrenOf(pid).filter((child) => statusFields(child)[0] === "Z");
}

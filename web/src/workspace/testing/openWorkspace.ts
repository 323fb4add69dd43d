// A workspace whose agents are real children running the offline CLI. Every other native command is the fake bridge's.
import { type ChildProcessWithoutNullStreams, spawn } from "node:child_process";
import { once } from "node:events";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { createInterface } from "node:readline";
import { onTestFinished, vi } from "vitest";
import type { ImageContent } from "../../agent/protocol";
import type { SessionSummary } from "../../backend/answers";
import { type FakeCommand, installFakeBridge } from "../../backend/testing/fakeBridge";
import { asText, type JsonObject, parseJson, readObject } from "../../base/read";
import { PAGE_WAIT_MS } from "../../base/testing/deadlines";
import type { AgentRuntime } from "../runtimes/AgentRuntime";
import { Workspace } from "../Workspace";

const OFFLINE_CLI = resolve("tools/offline-cli/bin.js");

export function until(condition: () => unknown): Promise<unknown> {
  return vi.waitUntil(condition, { timeout: PAGE_WAIT_MS, interval: 5 });
}

export function nextFrame(): Promise<number> {
  return new Promise(requestAnimationFrame);
}

export function image(data: string): ImageContent {
  return { type: "image", data, mimeType: "image/png" };
}

export function sessionOf({ sessionFile = "" }: Pick<AgentRuntime, "sessionFile">, title = ""): SessionSummary {
  return { path: sessionFile, id: "id", title, modified_ms: 1, parent_path: null };
}

export function textsOf({ chat }: AgentRuntime, kind: "user" | "notice"): string[] {
  return chat.items.flatMap((item) => (item.kind === kind ? item.text : []));
}

/** Open for the length of the calling test. */
export function openWorkspace(commands: Record<string, FakeCommand> = {}) {
  const root = mkdtempSync(join(tmpdir(), "workspace-"));
  const [project, otherProject] = [join(root, "project"), join(root, "other")];
  for (const folder of [project, otherProject, join(root, "offline-cli")]) mkdirSync(folder);
  const children = new Map<unknown, { child: ChildProcessWithoutNullStreams; generation: unknown }>();
  /** Request types that are answered with this data and never reach the child. */
  const answers: Record<string, JsonObject> = {};

  function emit(agent: unknown, record: JsonObject): void {
    const generation = children.get(agent)?.generation;
    bridge.emit("agent", { agent, generation, kind: "line", data: JSON.stringify(record) });
  }

  async function stop({ agent }: JsonObject): Promise<void> {
    const child = children.get(agent)?.child;
    children.delete(agent);
    if (child?.kill("SIGKILL")) await once(child, "exit");
  }

  const bridge = installFakeBridge({
    async agent_start({ agent, generation, cwd, permissionMode }) {
      await stop({ agent });
      const args = [OFFLINE_CLI, "--mode", "rpc", "--permission-mode", asText(permissionMode)];
      const child = spawn(process.execPath, args, { cwd: asText(cwd), env: { QUORVEL_CODING_AGENT_DIR: root } });
      children.set(agent, { child, generation });
      const send = (payload: JsonObject) => bridge.emit("agent", payload);
      let stderr = "";
      child.stdin.on("error", () => {});
      child.stderr.on("data", (text) => (stderr += text));
      createInterface(child.stdout).on("line", (data) => send({ agent, generation, kind: "line", data }));
      child.on("close", (code) => send({ agent, generation, kind: "exit", data: stderr.trim(), code }));
    },
    agent_send({ agent, line }) {
      const { type, id } = readObject(parseJson(asText(line)));
      const data = answers[asText(type)];
      if (data) emit(agent, { type: "response", id, data });
      else children.get(agent)?.child.stdin.write(`${line}\n`);
    },
    agent_stop: stop,
    ...commands,
  });

  const onSignedOut = vi.fn();
  const info = { permission_mode: null, recent_projects: [project] };
  const workspace = new Workspace({ info, language: "en", onLanguage: () => {}, onSignedOut });
  const close = workspace.open();
  onTestFinished(async () => {
    vi.useRealTimers();
    const stopped = workspace.runtimes.close();
    close();
    await stopped;
    localStorage.clear();
    rmSync(root, { recursive: true });
  });

  /** The visible runtime, once its start has ended. */
  async function started(): Promise<AgentRuntime> {
    const runtime = workspace.runtimes.visible;
    if (!runtime) throw new Error("no runtime is visible");
    await runtime.whenStarted();
    return runtime;
  }

  return {
    workspace,
    bridge,
    project,
    otherProject,
    answers,
    onSignedOut,
    close,
    started,
    /** As if the runtime's agent had written this record. */
    emit: (runtime: AgentRuntime, record: JsonObject) => emit(runtime.id, record),
    kill: (runtime: AgentRuntime) => children.get(runtime.id)?.child.kill("SIGKILL"),
    setKnobs: (knobs: JsonObject) => writeFileSync(join(root, "offline-cli/knobs.json"), JSON.stringify(knobs)),

    /** Starts a new conversation. */
    newChat(folder = project): Promise<AgentRuntime> {
      workspace.conversations.newSessionIn(folder);
      return started();
    },

    /** Sends a message to the visible conversation and waits for the end of its run. */
    async talk(text: string): Promise<void> {
      const runtime = await started();
      const before = textsOf(runtime, "user").length;
      await workspace.messages.send(text);
      await until(() => textsOf(runtime, "user").length > before && !runtime.chat.running);
    },

    /** Keeps the visible conversation running until the answered function is called. */
    async keepBusy(): Promise<() => void> {
      const runtime = await started();
      await workspace.messages.send("wait for release");
      await until(() => runtime.chat.items.at(-1)?.kind === "assistant" && runtime.chat.running);
      return () => writeFileSync(join(runtime.project, "release"), "");
    },

    /** Runs `act` once, as soon as the next request of this type has gone to an agent's child, before it can answer. */
    whenAsked(type: string, act: () => void): void {
      const { agent_send: send } = bridge.commands;
      let waiting = true;
      bridge.commands.agent_send = (args) => {
        const sent = send?.(args);
        if (waiting && readObject(parseJson(asText(args.line))).type === type) {
          waiting = false;
          act();
        }
        return sent;
      };
    },

    /** The requests of these types that agents were sent, oldest first, without their ids. */
    requests: (...types: string[]): JsonObject[] =>
      bridge
        .argsOf("agent_send")
        .map(({ line }) => readObject(parseJson(asText(line))))
        .filter(({ type }) => types.includes(asText(type)))
        .map(({ id: _, ...request }) => request),
  };
}

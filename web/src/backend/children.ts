// The CLI's long-running children: one agent per conversation, and the sign-in child.
// Every event repeats the generation its child was started with, so a replaced child's output can be told apart.
import { isObject, type JsonObject, parseJson, readNumber, readObject, readOneOf, readText } from "../base/read";
import type { PermissionMode } from "./answers";
import { invokeCommand, listenEvent, type Unlisten } from "./bridge";

export interface ProcessMessage {
  kind: "line" | "invalid" | "exit";
  /** By kind: the record's text, the problem, or the tail of standard error. */
  data: string;
  code: number | null;
}

export interface AgentStartOptions {
  cwd: string;
  permissionMode: PermissionMode;
  language?: string;
}

/** The native side of one agent id. */
export interface AgentTransport {
  start(generation: number, options: AgentStartOptions): Promise<void>;
  /** `line` is one JSON text without a line feed. */
  send(line: string): Promise<void>;
  stop(): Promise<void>;
  listen(callback: (generation: number, message: ProcessMessage) => void): Promise<Unlisten>;
}

/** An output line of the sign-in child; its end arrives as `{ event: "exit", code }`. */
export type LoginEvent = JsonObject;

const MESSAGE_KINDS = ["line", "invalid", "exit"] as const;

function readMessage(payload: JsonObject): ProcessMessage {
  return {
    kind: readOneOf(payload.kind, MESSAGE_KINDS) ?? "invalid",
    data: readText(payload.data) ?? "",
    code: readNumber(payload.code) ?? null,
  };
}

export function createAgentTransport(agent: string): AgentTransport {
  return {
    async start(generation, { cwd, permissionMode, language }) {
      await invokeCommand("agent_start", { agent, generation, cwd, permissionMode, language: language ?? null });
    },
    async send(line) {
      await invokeCommand("agent_send", { agent, line });
    },
    async stop() {
      await invokeCommand("agent_stop", { agent });
    },
    listen(callback) {
      return listenEvent("agent", (event) => {
        const payload = readObject(event);
        if (payload.agent !== agent || typeof payload.generation !== "number") return;
        callback(payload.generation, readMessage(payload));
      });
    },
  };
}

/** Starts the sign-in child and reports its events until the answered function is called. A failed start reports none. */
export async function startLogin(
  generation: number,
  language: string | undefined,
  callback: (event: LoginEvent) => void,
): Promise<Unlisten> {
  const unlisten = await listenEvent("login", (event) => {
    const payload = readObject(event);
    if (payload.generation !== generation) return;
    const { kind, data, code } = readMessage(payload);
    if (kind === "exit") callback({ event: "exit", code });
    const line = kind === "line" ? parseJson(data) : undefined;
    if (isObject(line)) callback(line);
  });
  try {
    await invokeCommand("login_start", { generation, language: language ?? null });
  } catch (failure) {
    unlisten();
    throw failure;
  }
  return unlisten;
}

export async function cancelLogin(): Promise<void> {
  await invokeCommand("login_cancel");
}

import { expect, it, vi } from "vitest";
import { createAgentTransport } from "../backend/children";
import { installFakeBridge } from "../backend/testing/fakeBridge";
import { PAGE_WAIT_MS } from "../base/testing/deadlines";
import { AgentClient } from "./client";

const OPTIONS = { cwd: "/project", permissionMode: "ask" } as const;
const ASK = { type: "get_state" } as const;

function setUp() {
  const bridge = installFakeBridge();
  const handlers = { onRecord: vi.fn(), onExit: vi.fn(), onInvalid: vi.fn() };
  const client = new AgentClient(createAgentTransport("rt1"), handlers);
  const emit = (fields: object) =>
    bridge.emit("agent", { agent: "rt1", generation: 1, kind: "line", code: null, ...fields });
  const respond = (fields: object) => emit({ data: JSON.stringify({ type: "response", ...fields }) });
  return { bridge, handlers, client, emit, respond };
}

async function started() {
  const parts = setUp();
  await parts.client.start(OPTIONS);
  return parts;
}

it("matches responses to calls by id, in any order", async () => {
  const { bridge, client, respond, handlers } = await started();
  const calls = [client.call(ASK), client.call({ type: "abort" }, { id: "sh1" }), client.call(ASK)];
  respond({ id: "w2", success: false });
  respond({ id: "sh1", success: false, error: "busy" });
  respond({ id: "w1", data: { a: 1 } });
  expect(await Promise.allSettled(calls)).toMatchObject([
    { value: { data: { a: 1 } } },
    { reason: { name: "AgentError", reason: "failed", message: "busy" } },
    { reason: { message: "the command failed" } },
  ]);
  expect(bridge.argsOf("agent_start")).toEqual([{ agent: "rt1", generation: 1, ...OPTIONS, language: null }]);
  expect(bridge.argsOf("agent_send")[0]).toEqual({ agent: "rt1", line: '{"type":"get_state","id":"w1"}' });
  expect(handlers.onRecord).not.toHaveBeenCalled();
});

it("gives up on a call in time, and passes its late response on as a record", async () => {
  const { client, respond, handlers } = await started();
  await expect(client.call(ASK, { timeoutMs: 1 })).rejects.toMatchObject({ reason: "timeout" });
  respond({ id: "w1" });
  expect(handlers.onRecord).toHaveBeenCalledExactlyOnceWith({ type: "response", id: "w1" });
});

type Parts = ReturnType<typeof setUp>;

it.each<[string, (parts: Parts) => unknown]>([
  ["the conversation was restarted", ({ client }) => client.start(OPTIONS)],
  ["the conversation was closed", ({ client }) => client.stop()],
  ["closed", ({ client }) => client.dispose()],
])("rejects a pending call with '%s' and hears no more of that child", async (message, end) => {
  const parts = await started();
  const rejected = expect(parts.client.call(ASK)).rejects.toMatchObject({ reason: "exited", message });
  await end(parts);
  await rejected;
  parts.emit({ data: "{}" });
  parts.emit({ kind: "exit", data: "" });
  expect([...parts.handlers.onRecord.mock.calls, ...parts.handlers.onExit.mock.calls]).toEqual([]);
  expect(parts.bridge.listenerCount).toBe(message === "closed" ? 0 : 1);
});

it("reports the child's own exit, and sends nothing after it", async () => {
  const { bridge, client, emit, handlers } = await started();
  const call = client.call(ASK);
  emit({ kind: "exit", data: "boom", code: 3 });
  await expect(call).rejects.toThrow("the agent stopped");
  expect(handlers.onExit).toHaveBeenCalledExactlyOnceWith({ code: 3, stderr: "boom" });
  await expect(client.call(ASK)).rejects.toThrow("the agent is not running");
  await client.notify({ type: "extension_ui_response", id: "d1", cancelled: true });
  expect(bridge.argsOf("agent_send")).toHaveLength(1);
});

it("keeps garbage and other agents' records away from its owner", async () => {
  const { emit, handlers } = await started();
  emit({ agent: "rt2", data: "{}" });
  emit({ data: "[1]" });
  emit({ data: "x".repeat(300) });
  emit({ kind: "invalid", data: "record too long" });
  expect(handlers.onRecord).not.toHaveBeenCalled();
  expect(handlers.onInvalid.mock.calls).toEqual([["x".repeat(200)], ["record too long"]]);
});

it("turns the native side's failures into its own", async () => {
  const { bridge, client } = await started();
  bridge.commands.agent_send = () => Promise.reject("broken pipe");
  bridge.commands.agent_start = () => Promise.reject("no such folder");
  await expect(client.call(ASK)).rejects.toMatchObject({ reason: "failed", message: "broken pipe" });
  await expect(client.start(OPTIONS)).rejects.toMatchObject({ reason: "failed", message: "no such folder" });
  expect(client.isRunning).toBe(false);
});

it("starts no child and keeps no subscription when it is closed while it subscribes", async () => {
  const { bridge, client } = setUp();
  const start = expect(client.start(OPTIONS)).rejects.toMatchObject({ reason: "exited" });
  await client.stop();
  client.dispose();
  await start;
  await vi.waitFor(() => expect(bridge.listenerCount).toBe(0), PAGE_WAIT_MS);
  expect(bridge.argsOf("agent_start")).toEqual([]);
});

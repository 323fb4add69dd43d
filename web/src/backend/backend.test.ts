import { expect, it, vi } from "vitest";
import { shortenError } from "../base/errors";
import { getByokStatus, getUsage, isSignedOut, saveProviderKey } from "./account";
import { startLogin } from "./children";
import { installFakeBridge } from "./testing/fakeBridge";
import { parseUpdateCheck } from "./updates";

const answering = (command: string, text: string) => installFakeBridge({ [command]: () => text });

it("takes a usage answer with an error for an error, whatever else it holds", async () => {
  answering("usage", '{"balance_micros":5,"error":{"code":"not_signed_in"}}');
  expect(isSignedOut(await getUsage("en"))).toBe(true);
  answering("usage", '{"balance_micros":5,"plan":{"label":"Pro","period_end":7}}');
  expect(await getUsage("en")).toMatchObject({ balance_micros: 5, plan: { label: "Pro", period_end: 7 } });
  answering("usage", "no answer");
  await expect(getUsage("en")).rejects.toThrow();
});

it.each([
  [
    '{"ok":true,"byok":true,"providers":[{"id":"a","name":"A"}]}',
    { on: true, providers: [{ id: "a", name: "A", keysUrl: "", saved: false }] },
  ],
  ['{"ok":true,"providers":[{"id":"a","name":"A"},5]}', null],
  ['{"ok":false,"providers":[]}', null],
  ["garbage", null],
])("reads the provider keys from %s", async (text, expected) => {
  answering("byok_status", text);
  expect(await getByokStatus()).toEqual(expected);
});

it.each([
  ['{"ok":true}', { ok: true }],
  ['{"ok":false,"error":"bad_input"}', { ok: false, error: "bad_input" }],
  ['{"ok":"yes","error":""}', { ok: false, error: "unavailable" }],
  ["garbage", { ok: false, error: "unavailable" }],
])("reads the saving of a key from %s", async (text, expected) => {
  answering("byok_provider", text);
  expect(await saveProviderKey("a", "key")).toEqual(expected);
});

it("reads an update check, or says what is wrong with it", () => {
  expect(parseUpdateCheck({ status: "available", version: "2", notes: "" })).toMatchObject({
    version: "2",
    notes: null,
  });
  expect(parseUpdateCheck({ status: "disabled", reason: "?" })).toMatchObject({ reason: "not_bundled" });
  expect(() => parseUpdateCheck(null)).toThrow("gave no answer");
  expect(() => parseUpdateCheck({ status: "available" })).toThrow("named no version");
  expect(() => parseUpdateCheck({})).toThrow("gave an unknown answer");
});

it("reports the events of its own sign-in attempt only, and none of one that failed to start", async () => {
  const bridge = installFakeBridge();
  const report = vi.fn();
  await startLogin(2, "en", report);
  bridge.commands.login_start = () => Promise.reject("no CLI");
  await expect(startLogin(3, "en", report)).rejects.toBe("no CLI");
  for (const generation of [1, 2, 3]) {
    bridge.emit("login", { generation, kind: "line", data: '{"event":"done"}' });
    bridge.emit("login", { generation, kind: "invalid", data: "{}" });
    bridge.emit("login", { generation, kind: "exit", data: "", code: 0 });
  }
  expect(report.mock.calls).toEqual([[{ event: "done" }], [{ event: "exit", code: 0 }]]);
});

it.each([
  [new Error(" first \nsecond"), "first"],
  ["x".repeat(300), `${"x".repeat(157)}...`],
  ["😀".repeat(160), "😀".repeat(160)],
  ["😀".repeat(161), `${"😀".repeat(157)}...`],
])("shortens a failure to one line (%#)", (failure, expected) => expect(shortenError(failure)).toBe(expected));

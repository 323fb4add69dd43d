import { act, cleanup } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { type FakeCommand, installFakeBridge } from "../../backend/testing/fakeBridge";
import { PAGE_WAIT_MS } from "../../base/testing/deadlines";
import { click, fill, show, texts, valueIn } from "../../ui/testing/page";
import { ProviderKeys } from "./ProviderKeys";

const KEY = "sk-or-0123456789";
const FIELD = "Alpha API key";

async function open(byok_provider: FakeCommand) {
  const providers = ["Alpha", "Beta", "Gamma"].map((name) => ({ id: name, name, saved: name !== "Alpha" }));
  const bridge = installFakeBridge({ byok_status: () => JSON.stringify({ ok: true, providers }), byok_provider });
  const onChanged = vi.fn();
  await act(async () => void show(ProviderKeys, { onChanged }));
  return { bridge, onChanged };
}

async function saveKey(): Promise<void> {
  await click("Add key");
  fill(FIELD, ` ${KEY} `);
  await click("Save key");
}

describe("ProviderKeys", () => {
  it.each([
    [JSON.stringify({ error: "bad_input" }), "That request was not understood."],
    ["<html>", "Own keys could not be read."],
    [JSON.stringify({ error: `${KEY} was refused` }), "•••• was refused"],
  ])("answered %s keeps the key in its field and nowhere else", async (answer, message) => {
    const { onChanged } = await open(() => answer);
    await saveKey();
    expect([texts("[role=alert]"), valueIn(FIELD)]).toEqual([[message], ` ${KEY} `]);
    expect(document.body.innerHTML).not.toContain(KEY);
    expect(onChanged).not.toHaveBeenCalled();

    await click("Add key");
    await click("Add key");
    expect([texts("[role=alert]"), valueIn(FIELD)]).toEqual([[], ""]);
  });

  it("locks its buttons during a save, and reports one that ends after it has gone", async () => {
    let answer = (_: string) => {};
    const { bridge, onChanged } = await open(() => new Promise((resolve) => (answer = resolve)));
    await saveKey();
    expect(bridge.argsOf("byok_provider")).toEqual([{ verb: "key", provider: "Alpha", key: KEY, language: "en" }]);
    expect(texts("button:enabled")).toEqual([]);
    cleanup();
    answer('{"ok":true}');
    await vi.waitFor(() => expect(onChanged).toHaveBeenCalledOnce(), PAGE_WAIT_MS);
  });

  it("removes a key only on two clicks in a row on the same provider", async () => {
    const { bridge } = await open(() => '{"ok":true}');
    await click("Remove");
    await click("Remove");
    expect([texts(".btn-danger"), bridge.argsOf("byok_provider")]).toEqual([["Remove key?"], []]);
    await click("Remove key?");
    expect(bridge.argsOf("byok_provider")).toMatchObject([{ verb: "remove", provider: "Gamma" }]);
  });
});

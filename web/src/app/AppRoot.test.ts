import { act, fireEvent, render, renderHook, screen } from "@testing-library/react";
import { createElement, StrictMode } from "react";
import { afterEach, expect, it, vi } from "vitest";
import { STORAGE_KEYS } from "../backend/localStore";
import { installFakeBridge } from "../backend/testing/fakeBridge";
import { Layout } from "../workspace/Layout";
import { ComposerInbox } from "../workspace/messages/ComposerInbox";
import { AppRoot } from "./AppRoot";
import { useExternalDraft } from "./useExternalDraft";

afterEach(() => {
  vi.useRealTimers();
  localStorage.clear();
});

const showApp = () => act(async () => render(createElement(StrictMode, null, createElement(AppRoot))));
const usageError = (code: string) => () => JSON.stringify({ error: { code } });

it.each([
  ["app_info fails", { app_info: () => Promise.reject("no home") }, ".cli-missing"],
  ["the user is signed out", { usage: usageError("not_signed_in") }, ".signin"],
  ["the account service is down", { usage: usageError("network") }, ".workspace"],
  ["usage fails", { usage: () => Promise.reject("no answer") }, ".workspace"],
])("shows the right screen, with the window buttons, when %s", async (_, commands, selector) => {
  installFakeBridge(commands);
  const { container } = await showApp();
  expect(container.querySelector(selector)).not.toBeNull();
  expect(container.querySelector(".win-btn-close")).not.toBeNull();
});

it("offers an update also without a CLI, in the saved language and look", async () => {
  vi.useFakeTimers();
  localStorage.setItem(STORAGE_KEYS.uiPrefs, JSON.stringify({ palette: "mint", blurEffects: false }));
  const bridge = installFakeBridge({
    app_info: () => ({ cli_error: "not found", language: "de" }),
    update_check: () => ({ status: "available", version: "2.0.0", notes: "Faster." }),
  });
  await showApp();
  expect(document.documentElement.lang).toBe("de");
  expect({ ...document.documentElement.dataset }).toMatchObject({ theme: "light", palette: "mint", blur: "off" });

  await act(() => vi.advanceTimersByTimeAsync(3_999));
  expect(screen.queryByRole("status")).toBeNull();
  await act(() => vi.advanceTimersByTimeAsync(1));
  expect(screen.getByRole("status").textContent).toMatch(/2\.0\.0.*Faster\./);
  fireEvent.click(screen.getByText("Später"));
  expect(screen.queryByRole("status")).toBeNull();
  expect([bridge.argsOf("update_check").length, bridge.argsOf("usage").length]).toEqual([1, 0]);
});

it("shows a draft to the composer that is there, and not to the next one", () => {
  const inbox = new ComposerInbox(new Layout());
  inbox.insert("hello");
  const seen: unknown[] = [];
  for (const _ of [1, 2]) renderHook(() => seen.push(useExternalDraft(inbox)?.text)).unmount();
  expect(seen).toEqual(["hello", undefined, undefined]);
});

import { fireEvent, render, screen } from "@testing-library/react";
import { userEvent } from "@testing-library/user-event";
import { createElement, useState } from "react";
import { flushSync } from "react-dom";
import { beforeEach, describe, expect, it } from "vitest";
import { loadSlashRecent, saveSlashRecent } from "../../backend/localStore";
import { installFakeBridge } from "../../backend/testing/fakeBridge";
import { I18nProvider } from "../../i18n/I18nContext";
import { Composer } from "./Composer";
import type { ComposerProps } from "./composerProps";
import { composerInputs, LARGE_MODEL } from "./testing/composerInputs";

const IMAGE = { type: "image", data: "AAAA", mimeType: "image/png" } as const;

/** The composer's inputs, with callbacks that record their names and arguments in `calls`. */
const recordingInputs = (calls: unknown[][]) =>
  composerInputs(
    (name) =>
      (...args) =>
        void calls.push([name, ...args]),
  );

/** Every callback records its name and arguments in `calls`. */
function show(inputs: Partial<ComposerProps> = {}) {
  const calls: unknown[][] = [];
  const element = (changes?: Partial<ComposerProps>) =>
    createElement(
      I18nProvider,
      { lang: "en" },
      createElement(Composer, { ...recordingInputs(calls), ...inputs, ...changes }),
    );
  const { rerender } = render(element());
  const field = screen.getByRole<HTMLTextAreaElement>("textbox");
  return { calls, field, update: (changes: Partial<ComposerProps>) => rerender(element(changes)) };
}

/** Tells the composer of `RunningHost` that a run began or ended, and renders it at once. */
let setRunning: (running: boolean) => void = () => {};

/** A composer whose callbacks record their names and arguments in `calls`. */
function RunningHost({ calls }: { calls: unknown[][] }) {
  const [running, set] = useState(false);
  setRunning = set;
  return createElement(I18nProvider, { lang: "en" }, createElement(Composer, { ...recordingInputs(calls), running }));
}

const texts = (selector: string) => Array.from(document.querySelectorAll(selector), (node) => node.textContent);
const click = (role: string, name: string | RegExp) => userEvent.click(screen.getByRole(role, { name }));

beforeEach(() => {
  localStorage.clear();
});

describe("the draft", () => {
  it("is sent once it holds more than blanks, and kept while the agent is away", async () => {
    const { calls, field, update } = show();
    await userEvent.keyboard("  {Enter}one{Shift>}{Enter}{/Shift}two");
    update({ disabled: true, running: true });
    fireEvent.submit(field);
    await click("button", "Stop");
    update({ disabled: false });
    await click("button", "Send");
    expect(calls).toEqual([["stop"], ["send", "one\ntwo", undefined]]);
    expect(field.value).toBe("");
  });

  it("keeps a text that the engine typed in while React had a render still to do", () => {
    const calls: unknown[][] = [];
    render(createElement(RunningHost, { calls }));
    const field = screen.getByRole<HTMLTextAreaElement>("textbox");
    // React does that render between the engine's putting the text into the field and its own hearing of the input.
    addEventListener("input", () => flushSync(() => setRunning(true)), { capture: true, once: true });
    fireEvent.input(field, { target: { value: "say edited" } });
    fireEvent.keyDown(field, { key: "Enter" });
    expect([calls, field.value]).toEqual([[["send", "say edited", undefined]], ""]);
  });

  it("takes each hand-over once, on a line of its own", async () => {
    const { calls, update } = show({ externalDraft: { id: 1, text: "first" } });
    update({ externalDraft: { id: 2, text: "second", images: [IMAGE] } });
    update({ externalDraft: { id: 2, text: "second", images: [IMAGE] } });
    await userEvent.keyboard("{Enter}");
    expect(calls).toEqual([["send", "first\nsecond", [IMAGE]]]);
  });

  it("leaves the keys with an open dialog when a text is handed over", async () => {
    const { field, update } = show();
    render(createElement("div", { role: "dialog", "aria-modal": true }, createElement("input", { title: "Key" })));
    await userEvent.click(screen.getByTitle("Key"));
    update({ externalDraft: { id: 1, text: "refused" } });
    await userEvent.keyboard("secret");
    expect(field.value).toBe("refused");
  });

  it("leaves pasted text to the field, and asks the shell only about a paste of nothing", async () => {
    const bridge = installFakeBridge({ clipboard_image: () => "data:image/gif;base64,AAAA" });
    const { field } = show();
    await userEvent.paste("words");
    expect([field.value, bridge.calls]).toEqual(["words", []]);
    fireEvent.paste(field, { clipboardData: { items: [], files: [], getData: () => "" } });
    await screen.findByTitle("clipboard.png (3 B)");
  });
});

describe("the slash menu", () => {
  it("stays hidden after Escape until the text has stopped being a query", async () => {
    show();
    const shownAfter = async (keys: string) => {
      await userEvent.keyboard(keys);
      return screen.queryByRole("listbox") !== null;
    };
    expect(await shownAfter("/")).toBe(true);
    expect(await shownAfter("{Escape}p")).toBe(false);
    expect(await shownAfter(" ")).toBe(false);
    expect(await shownAfter("{Backspace}")).toBe(true);
  });

  it("sends the highlighted entry and remembers the last eight", async () => {
    saveSlashRecent([..."abcdefgh"]);
    const { calls, field } = show();
    await userEvent.keyboard("/{ArrowUp}{Enter}/{ArrowDown}us{Tab}");
    expect(calls).toEqual([
      ["send", "/help"],
      ["send", "/usage"],
    ]);
    expect(loadSlashRecent()).toEqual(["cmd:usage", "cmd:help", ..."abcdef"]);
    expect(field.value).toBe("");
  });

  it("covers an open popover, which comes back without taking the keys", async () => {
    const { field } = show();
    await click("button", "small");
    await userEvent.type(field, "/x");
    expect(screen.queryByRole("menu")).toBeNull();
    await userEvent.keyboard(" more");
    expect(screen.queryByRole("menu")).not.toBeNull();
    expect(field.value).toBe("/x more");
  });
});

describe("the popovers", () => {
  it("attach a project file once, by keyboard", async () => {
    const { calls } = show();
    for (let round = 0; round < 2; round++) {
      await click("button", "Workspace files");
      await userEvent.keyboard("{ArrowDown>4/}{ArrowRight}");
      expect(texts(".plus-flyout-item")).toHaveLength(20);
      await userEvent.keyboard(" file29{ArrowDown}{Enter}");
    }
    await userEvent.keyboard("{Enter}");
    expect(calls).toEqual([["send", "@src/File29.ts", undefined]]);
  });

  it("offer the built-in commands as skills when the agent lists none", async () => {
    const { field } = show();
    await click("button", "Workspace files");
    await click("menuitem", "Skill");
    await userEvent.keyboard("allowance{ArrowDown}{Enter}now");
    expect(field.value).toBe("/usage now");
  });

  it("show the hovered model, and stay open for a thinking level but not for a model", async () => {
    const { calls } = show({ thinkingLevels: ["xhigh", "ultra"] });
    await click("button", "small");
    await userEvent.hover(screen.getByRole("menuitemradio", { name: "Large" }));
    expect(texts(".model-detail-desc, .effort-btn")).toEqual(["2M context window", "Extra high", "ultra"]);
    await click("radio", "ultra");
    await click("menuitemradio", "Large");
    expect(calls).toEqual([
      ["level", "ultra"],
      ["model", LARGE_MODEL],
    ]);
    expect(screen.queryByRole("menu")).toBeNull();
  });

  it("open one at a time, and close on Escape, on a press outside and with their trigger", async () => {
    const changes = { files: [{ path: "a.ts", added: 1, removed: 2, toolId: "t1" }], added: 1, removed: 2 };
    const { update } = show({ changes });
    const openCount = () => texts(".composer-popover").length;
    await click("button", "Ask every time");
    await click("button", /Context window/);
    expect(openCount()).toBe(1);
    await userEvent.keyboard("{Escape}");
    expect(openCount()).toBe(0);
    await userEvent.keyboard("{Enter}");
    expect(screen.getByRole("button", { name: "Compress context" })).toHaveProperty("disabled", true);
    await userEvent.click(document.body);
    expect(openCount()).toBe(0);

    await click("button", /files changed/);
    update({ changes: { files: [], added: 0, removed: 0 } });
    update({ changes });
    expect(openCount()).toBe(0);
  });
});

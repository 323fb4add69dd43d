import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { createElement as h, type ReactNode } from "react";
import { beforeEach, expect, it, vi } from "vitest";
import type { SessionSummary } from "../backend/answers";
import { Composer } from "../features/composer/Composer";
import { composerInputs } from "../features/composer/testing/composerInputs";
import { SidebarFolders } from "../features/navigation/SidebarFolders";
import { sessionsOf, sidebarFoldersProps } from "../features/navigation/testing/sessions";
import { focusItem, focusList, focusPart, rebuildFocusList } from "../ui/focusPlaces";
import { markKeyboardFocus } from "../ui/keyboardFocus";
import { renderInEnglish } from "../ui/testing/render";
import { useFocusRescue } from "./useFocusRescue";

markKeyboardFocus(window);
const revealed = vi.fn();
beforeEach(() => {
  Element.prototype.scrollIntoView = revealed;
});

function Rescued({ children }: { children: ReactNode }) {
  useFocusRescue();
  return children;
}

/**
 * Lists of items that each have an Open and a Delete button: "a b | c" is two lists of one name. An item spelled with
 * a leading "_" has nothing to focus.
 */
function lists(spelled: string, name = "notes") {
  return spelled.split(" | ").map((words, n) =>
    h(
      "ul",
      { key: `${name}${n}`, ...focusList(name) },
      words
        .split(" ")
        .filter(Boolean)
        .map((word) =>
          h(
            "li",
            { key: word, ...focusItem(word) },
            word.startsWith("_")
              ? word
              : [
                  h("button", { key: "open", type: "button", ...focusPart("open") }, `open ${word}`),
                  h("button", { key: "delete", type: "button", ...focusPart("delete") }, `delete ${word}`),
                ],
          ),
        ),
    ),
  );
}

/** The lists spelled, or what is given, and a last button. */
const page = (shown: string | ReactNode) =>
  h(
    Rescued,
    null,
    h("section", null, typeof shown === "string" ? lists(shown) : shown, h("button", { type: "button" }, "after")),
  );

/** Gives the focus as the keyboard would. */
function focusByKey(element: HTMLElement) {
  fireEvent.keyDown(element, { key: "Tab" });
  element.focus();
}

const loose = h("button", { type: "button" }, "loose");
const modal = h(
  "div",
  { key: "modal", role: "dialog", "aria-modal": "true" },
  h("button", { type: "button" }, "in it"),
);

it.each<[string, ReactNode, string, ReactNode, string]>([
  ["goes to the item that took its place", "a b c", "delete b", "a c", "delete c"],
  ["goes to the one before the last", "a b c", "delete c", "a b", "delete b"],
  ["follows an item that moved", "a b c", "open c", "c a b", "open c"],
  ["follows an item into another list of the same name", "a b | c d", "delete c", "c a b | d", "delete c"],
  ["crosses into the next list for the item that took its place", "a b | c d", "delete b", "a | c d", "delete c"],
  [
    "stays in its list rather than go to the next list of another name",
    [...lists("a b"), ...lists("c", "tasks")],
    "delete b",
    [...lists("a"), ...lists("c", "tasks")],
    "delete a",
  ],
  ["passes over an item with nothing to focus", "a _b c", "delete a", "_b c", "delete c"],
  ["is left to the place around when no item is left", "a", "open a", "", "after"],
  ["in no keyed list is left to the place around", loose, "loose", null, "after"],
  ["as a modal opens goes into it, not to the item behind it", "a b", "delete a", [...lists("b"), modal], "in it"],
])("a focused control that goes away %s", async (_, before, focused, after, expected) => {
  const { rerender } = render(page(before));
  focusByKey(screen.getByText(focused));
  revealed.mockClear();
  rerender(page(after));
  await waitFor(() => expect(revealed).toHaveBeenCalledWith({ block: "nearest", inline: "nearest" }));
  expect(document.activeElement?.textContent).toBe(expected);
  expect(revealed.mock.contexts.at(-1)).toBe(document.activeElement);
  expect(document.activeElement?.hasAttribute("data-key-focus")).toBe(true);
});

/** The chat column: a banner above the conversation, an answer with a Copy button, and the real composer. */
const chat = (shown: "banner" | "answer" | "neither") =>
  h(
    Rescued,
    null,
    h(
      "div",
      null,
      shown === "banner" && h("button", { type: "button" }, "restart"),
      h(
        "div",
        { className: "messages" },
        h(
          "article",
          null,
          shown === "answer" && h("button", { type: "button" }, "allow"),
          h("button", { type: "button" }, "copy"),
        ),
      ),
      h(Composer, composerInputs()),
    ),
  );

it.each([
  ["above the conversation, not the transcript's first control", "banner", "restart"],
  ["in an answer, not the answer's control that stays", "answer", "allow"],
] as const)("gives the message field the focus of a control that goes away %s", async (_, shown, focused) => {
  const { rerender } = renderInEnglish(chat(shown));
  focusByKey(screen.getByText(focused));
  rerender(chat("neither"));
  await waitFor(() => expect(document.activeElement).toBe(screen.getByRole("textbox", { name: /^Message Quorvel/ })));
});

it("leaves the focus with a framed page that took it before the rescue came", async () => {
  const framed = (shown: boolean) =>
    h(
      Rescued,
      null,
      shown && h("button", { type: "button" }, "gone"),
      h("button", { type: "button" }, "after"),
      h("iframe", { title: "page" }),
    );
  const { rerender } = render(framed(true));
  focusByKey(screen.getByText("gone"));
  rerender(framed(false));
  const frame = screen.getByTitle<HTMLIFrameElement>("page");
  const field = frame.contentDocument?.body.appendChild(frame.contentDocument.createElement("input"));
  field?.focus();
  for (const _ of [1, 2]) await new Promise(requestAnimationFrame);
  expect([document.activeElement, frame.contentDocument?.activeElement]).toEqual([frame, field]);
});

it("brings an item that kept the focus back into sight only when it moved", async () => {
  const { rerender } = render(page("a b c"));
  focusByKey(screen.getByText("open b"));
  revealed.mockClear();
  rerender(page("a b"));
  for (const _ of [1, 2]) await new Promise(requestAnimationFrame);
  expect(revealed).not.toHaveBeenCalled();
  rerender(page("b a"));
  await waitFor(() => expect(revealed).toHaveBeenCalled());
  expect(document.activeElement?.textContent).toBe("open b");
});

it("waits for a list that is emptied and filled again to take one item out of it", async () => {
  const { rerender } = render(page("a b c"));
  focusByKey(screen.getByText("delete b"));
  let settle = () => {};
  rebuildFocusList("notes", new Promise<void>((resolve) => (settle = resolve)));
  rerender(page(""));
  for (const _ of [1, 2]) await new Promise(requestAnimationFrame);
  expect(document.activeElement).toBe(document.body);
  settle();
  rerender(page("a c"));
  await waitFor(() => expect(document.activeElement?.textContent).toBe("delete c"));
});

it("hands the focus on to the next card, not into the notes of the card that went", async () => {
  const card = (name: string) =>
    h(
      "article",
      { key: name, ...focusItem(name) },
      lists(`${name}1 ${name}2`),
      h("button", { type: "button", ...focusPart("forget") }, `forget ${name}`),
    );
  const cards = (names: string[]) => h(Rescued, null, h("div", focusList("cards"), names.map(card)));
  const { rerender } = render(cards(["x", "y"]));
  focusByKey(screen.getByText("forget x"));
  rerender(cards(["y"]));
  await waitFor(() => expect(document.activeElement?.textContent).toBe("forget y"));
});

function showSidebar(sessions: readonly SessionSummary[]) {
  const props = sidebarFoldersProps(sessions);
  const sidebar = (shown: readonly SessionSummary[]) =>
    h(Rescued, null, h(SidebarFolders, { ...props, sessions: shown }));
  const { rerender } = render(sidebar(sessions));
  return { props, update: (shown: readonly SessionSummary[]) => rerender(sidebar(shown)) };
}

/** Four trees under the folder, and the rest under Recent conversations. */
const SESSIONS = sessionsOf(Array.from({ length: 60 }, (_, index) => `s${index + 1}`).join(" "));
const focusedRow = () => document.activeElement?.closest(".session")?.textContent;

async function fromRowMenu(title: string, keys: string) {
  await waitFor(() => screen.getByText(title));
  focusByKey(screen.getByText(title).closest("button") as HTMLElement);
  await userEvent.keyboard(`{Shift>}{F10}{/Shift}${keys}`);
}

it.each([
  ["the row that took its place", "s51", "s52"],
  ["the row before it, when it was the last", "s60", "s59"],
  ["the row that moved up from the older ones", "s4", "s5"],
])("gives the focus of a row deleted from the keyboard to %s", async (_, deleted, expected) => {
  const { props, update } = showSidebar(SESSIONS);
  await fromRowMenu(deleted, "{ArrowUp}{Enter}{Enter}");
  expect(props.onDeleteSession).toHaveBeenCalledOnce();
  update(SESSIONS.filter((session) => session.title !== deleted));
  await waitFor(() => expect(focusedRow()).toBe(expected));
});

it("keeps the focus on a renamed row as it moves to the top of the folder's list", async () => {
  const { props, update } = showSidebar(SESSIONS);
  await fromRowMenu("s51", "{Enter}");
  await userEvent.keyboard("renamed{Enter}");
  const [renamed] = vi.mocked(props.onRenameSession).mock.calls[0] ?? [];
  expect(renamed?.title).toBe("s51");
  const moved = { ...(renamed as SessionSummary), title: "renamed", modified_ms: 2000 };
  update([moved, ...SESSIONS.filter((session) => session !== renamed)]);
  await waitFor(() => expect(focusedRow()).toBe("renamed"));
  expect(document.activeElement?.closest(".folder-list")).not.toBeNull();
});

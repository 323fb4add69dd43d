import { fireEvent } from "@testing-library/react";
import { expect, it } from "vitest";
import { markKeyboardFocus } from "./keyboardFocus";

it("marks what a key gives the focus to before the document hears of it, and nothing that the pointer presses", () => {
  markKeyboardFocus(window);
  const [clicked, arrowed] = [0, 1].map(() => document.body.appendChild(document.createElement("button")));
  const heard: boolean[] = [];
  document.addEventListener(
    "focusin",
    ({ target }) => heard.push((target as Element).hasAttribute("data-key-focus")),
    true,
  );

  fireEvent.pointerDown(clicked as Element);
  clicked?.focus();
  fireEvent.keyDown(clicked as Element, { key: "Shift" });
  fireEvent.keyDown(clicked as Element, { key: "ArrowRight" });
  arrowed?.focus();
  expect(heard).toEqual([false, true]);
  clicked?.focus();
  expect([clicked?.hasAttribute("data-key-focus"), arrowed?.hasAttribute("data-key-focus")]).toEqual([true, false]);
});

const MODIFIERS = new Set(["Shift", "Control", "Alt", "Meta", "AltGraph", "CapsLock"]);

/** What the keyboard has given the focus to: the stylesheet rings it, and it is not to be left without a focus. */
export const KEYBOARD_FOCUSED = ":focus-visible, [data-key-focus]";

/**
 * Marks whatever takes the focus after a key, and not after a press of the pointer, with `data-key-focus` for as long
 * as it holds the focus. The engine matches `:focus-visible` after Tab, but not once the arrow keys have moved the
 * focus between native radio buttons, which would leave a user of the keyboard without a ring. An attribute, not a
 * class: React sets a changed `className` whole. The window hears the focus before the document's own listeners do,
 * so that they find the mark already set.
 */
export function markKeyboardFocus(page: Window): void {
  let byKeys = false;
  const listen = <Type extends keyof WindowEventMap>(type: Type, listener: (event: WindowEventMap[Type]) => void) =>
    page.addEventListener(type, listener, true);
  listen("keydown", (event) => {
    if (!MODIFIERS.has(event.key)) byKeys = true;
  });
  listen("pointerdown", () => {
    byKeys = false;
  });
  listen("focusin", ({ target }) => {
    if (byKeys && target instanceof Element) target.setAttribute("data-key-focus", "");
  });
  listen("focusout", ({ target }) => {
    if (target instanceof Element) target.removeAttribute("data-key-focus");
  });
}

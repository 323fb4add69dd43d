const MODIFIERS = new Set(["Shift", "Control", "Alt", "Meta", "AltGraph", "CapsLock"]);

/**
 * Marks whatever takes the focus after a key, and not after a press of the pointer, with `data-key-focus` for as long
 * as it holds the focus; the stylesheet rings it as it rings `:focus-visible`. The engine matches `:focus-visible`
 * after Tab, but not once the arrow keys have moved the focus between native radio buttons, which would leave a user
 * of the keyboard without a ring. An attribute, not a class: React sets a changed `className` whole.
 */
export function markKeyboardFocus(page: Document): void {
  let byKeys = false;
  page.addEventListener(
    "keydown",
    (event) => {
      if (!MODIFIERS.has(event.key)) byKeys = true;
    },
    true,
  );
  page.addEventListener(
    "pointerdown",
    () => {
      byKeys = false;
    },
    true,
  );
  page.addEventListener("focusin", ({ target }) => {
    if (byKeys && target instanceof Element) target.setAttribute("data-key-focus", "");
  });
  page.addEventListener("focusout", ({ target }) => {
    if (target instanceof Element) target.removeAttribute("data-key-focus");
  });
}

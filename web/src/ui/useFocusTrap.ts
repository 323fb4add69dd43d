import { type RefObject, useEffect, useState } from "react";
import { isTab } from "./keys";

const CONTROLS = "a[href], button, input, select, textarea, iframe, [tabindex]";

/** The elements that trap the focus, in the order of opening. Only the last one acts. */
const traps: HTMLElement[] = [];

/** What Tab visits inside the container, in order. */
export function tabStops(container: Element): HTMLElement[] {
  return [...container.querySelectorAll<HTMLElement>(CONTROLS)].filter(
    (control) =>
      control.tabIndex >= 0 && !control.matches(":disabled, [inert] *") && control.checkVisibility?.() !== false,
  );
}

/** Has Tab wrap around at the container's ends. Other keys are left alone. */
export function keepTabInside(container: HTMLElement, event: KeyboardEvent): void {
  if (!isTab(event)) return;
  const stops = tabStops(container);
  if (event.shiftKey) stops.reverse();
  const focused = document.activeElement;
  if (focused !== container && container.contains(focused) && focused !== stops.at(-1)) return;
  event.preventDefault();
  (stops[0] ?? container).focus();
}

/**
 * For as long as the component is mounted, the element holds the keyboard focus. It goes to the descendant marked
 * `data-autofocus`, else to the element itself, which needs `tabIndex={-1}`; Tab stays inside; and at the end it
 * returns to where it was, unless something else has claimed it by then.
 */
export function useFocusTrap(element: RefObject<HTMLElement | null>): void {
  // Read while rendering: by the time effects run, a child may have taken the focus.
  const [opener] = useState(() => document.activeElement);
  useEffect(() => {
    const container = element.current;
    if (!container) return;
    if (!container.contains(document.activeElement)) {
      (container.querySelector<HTMLElement>("[data-autofocus]") ?? container).focus({ preventScroll: true });
    }
    const onKeyDown = (event: KeyboardEvent) => {
      if (traps.at(-1) === container) keepTabInside(container, event);
    };
    traps.push(container);
    window.addEventListener("keydown", onKeyDown, true);
    return () => {
      traps.splice(traps.indexOf(container), 1);
      window.removeEventListener("keydown", onKeyDown, true);
      const unclaimed = document.activeElement === document.body || container.contains(document.activeElement);
      if (unclaimed && opener instanceof HTMLElement) opener.focus({ preventScroll: true });
    };
  }, [element, opener]);
}

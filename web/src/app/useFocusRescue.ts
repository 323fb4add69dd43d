import { useEffect } from "react";
import { controlAt, type FocusPlace, focusPlaceOf, rebuildOf } from "../ui/focusPlaces";
import { KEYBOARD_FOCUSED } from "../ui/keyboardFocus";
import { tabStops } from "../ui/useFocusTrap";

const MESSAGE_FIELD = ".composer textarea";
const CONVERSATION = ".messages, .composer-wrap";

/** The modal dialog on top, if one is open: nothing behind it is within the keyboard's reach. */
const openModal = () => [...document.querySelectorAll('[aria-modal="true"]')].at(-1);

function ancestorsOf(element: Element): Element[] {
  return element.parentElement ? [element.parentElement, ...ancestorsOf(element.parentElement)] : [];
}

/** The message field for whatever was in or around the conversation, else the first control of the nearest place left. */
function successor(places: readonly Element[]): HTMLElement | undefined {
  const dialog = openModal();
  const left = places.filter((place) => (dialog ?? document).contains(place));
  const field = dialog ? null : document.querySelector<HTMLElement>(MESSAGE_FIELD);
  for (const place of dialog ? [...left, dialog] : left) {
    if (field && (place.contains(field) || place.closest(CONVERSATION))) return field;
    const first = tabStops(place).find((stop) => !stop.matches(".win-btn"));
    if (first) return first;
  }
  return undefined;
}

const indexOf = ({ keys, key }: FocusPlace) => keys.indexOf(key);

/** The nearest scrolling box moves just enough to show the whole control, and its ring. */
function reveal(control: HTMLElement): void {
  control.scrollIntoView({ block: "nearest", inline: "nearest" });
}

/**
 * Keeps the keyboard's user from being left without a focus, or with one out of sight. When the focused control goes
 * away, one nearby takes its place: in a list that keys its items, the same item wherever it moved, else the item that
 * took its place, else the one before it, but never one behind an open modal. When the control is disabled for a while,
 * it gets the focus back afterwards, unless it stands in a form that has a control left to take it, as a form that was
 * sent and emptied has. Whoever claims the focus first keeps it.
 */
export function useFocusRescue(): void {
  useEffect(() => {
    let held: { control: HTMLElement; places: Element[]; place: FocusPlace | undefined } | undefined;
    let frame = 0;

    const rescue = () => {
      if (!held) return;
      const { control, places, place } = held;
      const disabled = control.matches(":disabled");
      // The control kept the focus while its list was sorted anew.
      if (document.activeElement === control && !disabled) return reveal(control);
      // A disabled control may hold the focus still: the engine takes it only as it draws the next frame.
      if (!document.activeElement?.matches("body, :disabled")) return;
      const remains = control.isConnected && !control.closest("[inert]") && control.checkVisibility?.() !== false;
      // A form that was sent and emptied keeps its button disabled.
      const form = disabled && control.closest("form");
      const rebuilt = !remains && place && rebuildOf(place);
      if (rebuilt) {
        void rebuilt.then(() => {
          cancelAnimationFrame(frame);
          frame = requestAnimationFrame(rescue);
        });
        return;
      }
      const nearby = remains ? (form && tabStops(form)[0]) || control : place && controlAt(place);
      const modal = openModal();
      const next = nearby && (!modal || modal.contains(nearby)) ? nearby : successor(places);
      if (!next) return;
      next.focus({ preventScroll: true });
      reveal(next);
    };
    const observer = new MutationObserver(() => {
      if (!held) return;
      if (document.activeElement === held.control && !held.control.matches(":disabled")) {
        // Once the control has gone, it is too late to learn which items stood beside it.
        const before = held.place;
        held.place = focusPlaceOf(held.control);
        // A row that keeps the focus is brought back into sight only when it moved, not whenever its list changes
        // around it while the reader has scrolled elsewhere.
        if (!before || !held.place || indexOf(before) === indexOf(held.place)) return;
      }
      cancelAnimationFrame(frame);
      frame = requestAnimationFrame(rescue);
    });
    const release = () => {
      held = undefined;
      observer.disconnect();
    };
    const hold = ({ target }: FocusEvent) => {
      release();
      // The message field looks after itself, and so nothing is observed while answers stream past it.
      if (!(target instanceof HTMLElement) || !target.matches(KEYBOARD_FOCUSED) || target.matches(MESSAGE_FIELD))
        return;
      held = { control: target, places: ancestorsOf(target), place: focusPlaceOf(target) };
      observer.observe(document.body, { subtree: true, childList: true, attributeFilter: ["disabled", "inert"] });
    };
    // A control that could have kept the focus was left on purpose.
    const releaseIfLeft = ({ target }: FocusEvent) =>
      queueMicrotask(() => {
        if (target !== held?.control || !document.hasFocus()) return;
        if (held.control.isConnected && !held.control.matches(":disabled, [inert] *")) release();
      });

    const listening = new AbortController();
    const options = { capture: true, signal: listening.signal };
    document.addEventListener("focusin", hold, options);
    document.addEventListener("focusout", releaseIfLeft, options);
    document.addEventListener("mousedown", release, options);
    return () => {
      listening.abort();
      release();
    };
  }, []);
}

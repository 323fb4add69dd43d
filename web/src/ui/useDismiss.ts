import { type RefObject, useEffect, useEffectEvent } from "react";
import { isComposing } from "./keys";

/** Whatever is open, in the order of opening. */
const layers: object[] = [];

/**
 * While `open`, Escape anywhere in the window calls `onEscape`, unless something was opened later: one press closes
 * one layer. The press is marked as consumed before any other listener sees it, so that it does not also cancel a
 * question of the agent.
 */
export function useEscape(onEscape: () => void, open = true): void {
  const escaped = useEffectEvent(onEscape);
  useEffect(() => {
    if (!open) return;
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key !== "Escape" || isComposing(event) || event.defaultPrevented || layers.at(-1) !== onKeyDown) return;
      event.preventDefault();
      escaped();
    };
    layers.push(onKeyDown);
    window.addEventListener("keydown", onKeyDown, true);
    return () => {
      layers.splice(layers.indexOf(onKeyDown), 1);
      window.removeEventListener("keydown", onKeyDown, true);
    };
  }, [open]);
}

/** While `open`, calls `onDismiss` on Escape and on a mouse press outside the element, before its target sees it. */
export function useDismiss(inside: RefObject<Element | null>, onDismiss: () => void, open = true): void {
  useEscape(onDismiss, open);
  const dismiss = useEffectEvent(onDismiss);
  useEffect(() => {
    if (!open) return;
    const onMouseDown = ({ target }: MouseEvent) => {
      if (!(target instanceof Node && inside.current?.contains(target))) dismiss();
    };
    window.addEventListener("mousedown", onMouseDown, true);
    return () => window.removeEventListener("mousedown", onMouseDown, true);
  }, [inside, open]);
}

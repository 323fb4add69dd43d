import type { Layout } from "./Layout";
import type { NavHistory } from "./NavHistory";

/** Binds the window's Ctrl (or Cmd) shortcuts, which also act inside text fields. Answers the unbinding function. */
export function bindShortcuts({ layout, history }: { layout: Layout; history: NavHistory }): () => void {
  const actions = new Map([
    ["k", layout.toggleSearch],
    [",", layout.toggleSettings],
    ["[", history.back],
    ["]", history.forward],
  ]);
  const onKeyDown = (event: KeyboardEvent) => {
    const action = event.ctrlKey || event.metaKey ? actions.get(event.key.toLowerCase()) : undefined;
    if (!action) return;
    event.preventDefault();
    action();
  };
  window.addEventListener("keydown", onKeyDown);
  return () => window.removeEventListener("keydown", onKeyDown);
}

import type { Layout } from "./Layout";
import type { NavHistory } from "./NavHistory";

/** Binds the window's Ctrl (or Cmd) shortcuts, which also act inside text fields. Answers the unbinding function. */
export function bindShortcuts({ layout, history }: { layout: Layout; history: NavHistory }): () => void {
  const actions = new Map<string, () => unknown>([
    ["k", layout.toggleSearch],
    [",", layout.toggleSettings],
    // In the settings these two do what the arrows there do, rather than change a page that nobody sees.
    ["[", () => (layout.get().settingsOpen ? layout.closeSettings() : history.back())],
    ["]", () => layout.get().settingsOpen || history.forward()],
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

import { useCallback, useLayoutEffect, useState } from "react";
import { loadTheme, loadUiPrefs, saveTheme, saveUiPrefs, type UiPrefs } from "../backend/localStore";

/** The theme and the interface preferences: saved, and mirrored onto the root element, which the stylesheet reads. */
export function useAppearance() {
  const [theme, onTheme] = useState(loadTheme);
  const [uiPrefs, setUiPrefs] = useState(loadUiPrefs);
  const onUiPrefs = useCallback((changes: Partial<UiPrefs>) => setUiPrefs((prefs) => ({ ...prefs, ...changes })), []);

  // Before the first paint, or a dark window would flash white at every start.
  useLayoutEffect(() => {
    document.documentElement.dataset.theme = theme;
    saveTheme(theme);
  }, [theme]);

  useLayoutEffect(() => {
    Object.assign(document.documentElement.dataset, {
      palette: uiPrefs.palette,
      font: uiPrefs.fontStyle,
      size: uiPrefs.textSize,
      width: uiPrefs.contentWidth,
      blur: uiPrefs.blurEffects ? "on" : "off",
    });
    saveUiPrefs(uiPrefs);
  }, [uiPrefs]);

  return { theme, uiPrefs, onTheme, onUiPrefs };
}

import { StrictMode } from "react";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";
import { markKeyboardFocus } from "../ui/keyboardFocus";
import { AppRoot } from "./AppRoot";
import "./styles.css";

markKeyboardFocus(window);

const root = document.getElementById("root");
if (root) {
  // At once: the shell shows the window when the page has loaded, in the colour it has by then.
  flushSync(() =>
    createRoot(root).render(
      <StrictMode>
        <AppRoot />
      </StrictMode>,
    ),
  );
}

import { StrictMode } from "react";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";
import { AppRoot } from "./AppRoot";
import "./styles.css";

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

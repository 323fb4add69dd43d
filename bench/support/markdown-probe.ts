// Runs in the page, under the application's own stylesheet.
import { createElement } from "react";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";
import { MarkdownView } from "../../web/src/ui/markdown/MarkdownView";

const nextFrame = () => new Promise(requestAnimationFrame);

/** The milliseconds from handing a text to the renderer until it has been painted in a conversation's column. */
async function timeMarkdown(text: string): Promise<number> {
  const column = document.body.appendChild(document.createElement("div"));
  column.style.cssText = "position: fixed; inset: 0; width: 740px; overflow: auto; background: var(--canvas)";
  const root = createRoot(column);
  await nextFrame();
  const start = performance.now();
  flushSync(() => root.render(createElement(MarkdownView, { text })));
  await nextFrame();
  await nextFrame();
  const elapsed = performance.now() - start;
  if (!column.querySelector(".md")) throw new Error("the renderer failed");
  root.unmount();
  column.remove();
  return elapsed;
}

Object.assign(window, { timeMarkdown });

import { dirname, join } from "node:path";
import { pathToFileURL } from "node:url";
import { type App, PRODUCT } from "./app";
import { stopChild, until } from "./processes";

const DRAG_SOURCE = join(dirname(PRODUCT), "drag_source");

/**
 * Drags from where the pointer is onto an element of the page, and answers the function that lets go. That resolves
 * once the page has heard the drag end.
 */
export async function dragOnto(app: App, selector: string): Promise<() => Promise<void>> {
  const { desktop } = app;
  const { x, y } = await app.evaluate((css) => {
    const target = document.querySelector(css);
    if (!target) throw new Error(`nothing to drag onto: no ${css}`);
    const heard = { over: false, ended: false };
    Reflect.set(window, "drag", heard);
    target.addEventListener("dragover", () => Object.assign(heard, { over: true, ended: false }));
    for (const type of ["drop", "dragleave"])
      target.addEventListener(type, () => Object.assign(heard, { ended: true }));
    const box = target.getBoundingClientRect();
    return { x: Math.round(box.x + box.width / 2), y: Math.round(box.y + box.height / 2) };
  }, selector);
  const hasHeard = (what: string) => app.evaluate((name) => Reflect.get(window, "drag")[name], what);

  desktop.xdotool("mousedown", 1, "mousemove_relative", 12, 12);
  let step = 0;
  // A drag is negotiated by its moves, and the first ones may come before it has begun.
  await until(`the drag to reach ${selector}`, () => {
    desktop.xdotool("mousemove", "--window", app.window, x + (step++ % 2), y);
    return hasHeard("over");
  });
  return async () => {
    desktop.xdotool("mouseup", 1);
    await until("the drag to end", () => hasHeard("ended"));
  };
}

/** Drags files out of another program onto an element of the page. `hovering` runs before they are let go. */
export async function dropFiles(app: App, selector: string, paths: string[], hovering?: () => Promise<void>) {
  const { desktop } = app;
  const source = desktop.spawn(
    DRAG_SOURCE,
    paths.map((path) => pathToFileURL(path).href),
  );
  desktop.xdotool("mousemove", "--window", await desktop.findWindow("^Drag source$", source.pid), 30, 30);
  const letGo = await dragOnto(app, selector);
  await hovering?.();
  await letGo();
  await stopChild(source);
}

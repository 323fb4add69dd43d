import type { HTMLAttributes, MouseEvent } from "react";
import { windowDrag, windowToggleMaximize } from "../backend/commands";
import { classNames } from "./classNames";

const DRAG_EXCLUDED_SELECTOR = "button, a, input, select, textarea, label, [role='button'], [role='tab']";

/** React also hands a region the events of dialogs that its children show elsewhere; those are not its surface. */
function isOnSurface({ target, currentTarget }: MouseEvent): boolean {
  return target instanceof Element && currentTarget.contains(target) && !target.closest(DRAG_EXCLUDED_SELECTOR);
}

function startWindowDrag(event: MouseEvent): void {
  // A drag would swallow the second press of a double click.
  if (event.button !== 0 || event.detail > 1 || !isOnSurface(event)) return;
  event.preventDefault();
  windowDrag().catch(() => {});
}

function toggleMaximizeOnDoubleClick(event: MouseEvent): void {
  if (isOnSurface(event)) windowToggleMaximize().catch(() => {});
}

interface DragRegionProps extends HTMLAttributes<HTMLElement> {
  as?: "div" | "header";
}

/** Does what a system title bar would: dragging moves the window, a double click maximises or restores it. */
export function DragRegion({ as: Element = "div", className, ...attributes }: DragRegionProps) {
  return (
    <Element
      className={classNames(className, "drag-region")}
      onMouseDown={startWindowDrag}
      onDoubleClick={toggleMaximizeOnDoubleClick}
      {...attributes}
    />
  );
}

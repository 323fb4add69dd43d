import type { KeyboardEvent } from "react";

function moveFocus(event: KeyboardEvent, selector: string, previousKey: string, nextKey: string): void {
  const items = [...event.currentTarget.querySelectorAll<HTMLElement>(`${selector}:not(:disabled)`)];
  const at = event.target instanceof HTMLElement ? items.indexOf(event.target) : -1;
  let target: number;
  if (event.key === nextKey) target = (at + 1) % items.length;
  else if (event.key === previousKey) target = Math.max(at, 0) - 1;
  else if (event.key === "Home" && at >= 0) target = 0;
  else if (event.key === "End" && at >= 0) target = -1;
  else return;
  event.preventDefault();
  items.at(target)?.focus();
}

/** The key handler of a menu or another column of buttons: Up and Down walk them and wrap; Home and End jump. */
export function moveMenuFocus(event: KeyboardEvent): void {
  moveFocus(event, "button", "ArrowUp", "ArrowDown");
}

/** The key handler of a tab list: Left and Right walk its tabs and wrap; Home and End jump. */
export function moveTabFocus(event: KeyboardEvent): void {
  moveFocus(event, "[role='tab']", "ArrowLeft", "ArrowRight");
}

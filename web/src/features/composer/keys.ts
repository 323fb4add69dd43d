import type { UiPrefs } from "../../backend/localStore";
import { isComposing, isTab } from "../../ui/keys";

type KeyAction = "toggle-plan" | "next-entry" | "previous-entry" | "pick-entry" | "send";

type Key = Pick<KeyboardEvent, "key" | "code" | "keyCode" | "isComposing" | "shiftKey" | "ctrlKey" | "metaKey">;

/** What a key pressed in the text field does; undefined leaves it to the field. */
export function keyAction(
  event: Key,
  sendKey: UiPrefs["sendKey"],
  slashMenuHasEntries: boolean,
): KeyAction | undefined {
  if (isComposing(event)) return undefined;
  const tab = isTab(event);
  if (tab && event.shiftKey) return "toggle-plan";
  const enter = event.key === "Enter" && !event.shiftKey;
  if (slashMenuHasEntries) {
    if (event.key === "ArrowDown") return "next-entry";
    if (event.key === "ArrowUp") return "previous-entry";
    if (enter || tab) return "pick-entry";
  }
  return enter && (sendKey === "enter" || event.ctrlKey || event.metaKey) ? "send" : undefined;
}

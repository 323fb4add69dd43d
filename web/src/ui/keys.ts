/** What a key reports while an input method handles it. */
const INPUT_METHOD_KEY_CODE = 229;

/**
 * Whether the key belongs to an input method. The engine ends a composition before it reports the Enter that confirms
 * it, so the event's own flag is not enough.
 */
export function isComposing(event: Pick<KeyboardEvent, "isComposing" | "keyCode">): boolean {
  return event.isComposing || event.keyCode === INPUT_METHOD_KEY_CODE;
}

/** With Shift held, the engine names the Tab key "Unidentified". */
export function isTab(event: Pick<KeyboardEvent, "key" | "code">): boolean {
  return event.key === "Tab" || event.code === "Tab";
}

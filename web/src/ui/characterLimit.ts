import { limitEdit } from "../base/text";

/**
 * Keeps a text field within `limit` characters as the user types, pastes or drops. The field's own `maxLength` will
 * not do: it counts UTF-16 units, so 100 emoji would fill a field of 200. Call it from the field's input event with
 * the text the field held before; it answers what the field holds now.
 */
export function limitField(field: HTMLInputElement | HTMLTextAreaElement, before: string, limit: number): string {
  const { text, caret } = limitEdit(before, field.value, limit, field.selectionEnd ?? field.value.length);
  if (text !== field.value) {
    field.value = text;
    field.setSelectionRange(caret, caret);
  }
  return text;
}

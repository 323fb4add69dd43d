import { act, fireEvent, screen } from "@testing-library/react";
import { createElement, type FunctionComponent } from "react";
import type { Language } from "../../i18n/languages";
import { renderIn } from "./render";

/** Shows a component in a language. The answered function shows it again with some properties changed. */
export function show<Props extends object>(component: FunctionComponent<Props>, props: Props, lang: Language = "en") {
  const { rerender } = renderIn(lang, createElement(component, props));
  return (changes: Partial<Props>) => rerender(createElement(component, { ...props, ...changes }));
}

/** Clicks the `nth` control of that name, and lets the promises that are ready by then settle. */
export async function click(name: string | RegExp, { role = "button", nth = 0 } = {}): Promise<void> {
  const control = screen.getAllByRole(role, { name })[nth];
  if (!control) throw new Error(`no ${role} ${name} at ${nth}`);
  await act(async () => void fireEvent.click(control));
}

/** Sets the field or choice that has this accessible name. */
export function fill(label: string | RegExp, value: string): void {
  fireEvent.change(screen.getByLabelText(label), { target: { value } });
}

export function valueIn(label: string | RegExp): string {
  return screen.getByLabelText<HTMLInputElement>(label).value;
}

export function texts(selector: string): string[] {
  return Array.from(document.querySelectorAll(selector), (element) => element.textContent);
}

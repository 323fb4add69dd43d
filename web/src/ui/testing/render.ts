import { render } from "@testing-library/react";
import { createElement, type ReactNode } from "react";
import { I18nProvider } from "../../i18n/I18nContext";
import type { Language } from "../../i18n/languages";

export function renderInEnglish(element: ReactNode) {
  return renderIn("en", element);
}

/** Renders as the application does: in strict mode, with the texts of a language. */
export function renderIn(lang: Language, element: ReactNode) {
  return render(element, {
    reactStrictMode: true,
    wrapper: ({ children }) => createElement(I18nProvider, { lang }, children),
  });
}

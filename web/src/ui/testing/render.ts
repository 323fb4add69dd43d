import { render } from "@testing-library/react";
import { createElement, type ReactNode } from "react";
import { I18nProvider } from "../../i18n/I18nContext";

/** Renders as the application does: in strict mode, with the English texts. */
export function renderInEnglish(element: ReactNode) {
  return render(element, {
    reactStrictMode: true,
    wrapper: ({ children }) => createElement(I18nProvider, { lang: "en" }, children),
  });
}

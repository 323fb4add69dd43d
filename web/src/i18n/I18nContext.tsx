import { createContext, type ReactNode, useContext, useMemo } from "react";
import type { Language } from "./languages";
import { type Translate, translate } from "./translate";

export interface I18n {
  readonly lang: Language;
  readonly t: Translate;
}

/** Outside a provider every text shows as its key. */
export const I18nContext = createContext<I18n>({ lang: "en", t: (key) => key });

/** The value changes with the language alone, so nothing else re-renders its readers. */
export function I18nProvider({ lang, children }: { lang: Language; children?: ReactNode }) {
  const value = useMemo<I18n>(() => ({ lang, t: (key, values) => translate(lang, key, values) }), [lang]);
  return <I18nContext value={value}>{children}</I18nContext>;
}

export function useI18n(): I18n {
  return useContext(I18nContext);
}

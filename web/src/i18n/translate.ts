import type { MemoryErrorKey, TranslationKey, TranslationTable } from "./keys";
import type { Language } from "./languages";
import { en } from "./tables/en";

/** Inserted as they are: callers format money, dates and sizes first. */
export type TranslationValues = Readonly<Record<string, string | number>>;

/** `translate`, bound to one language. */
export type Translate = (key: TranslationKey | MemoryErrorKey, values?: TranslationValues) => string;

export const translationTables: Readonly<Record<Language, TranslationTable>> = {
  en,
  tr: en,
  de: en,
  es: en,
  fr: en,
  "pt-BR": en,
};

/** The key's text in the language, else in English, else the key itself. A placeholder without a value stays. */
export function translate(
  lang: Language,
  key: TranslationKey | MemoryErrorKey,
  values: TranslationValues = {},
): string {
  const text = translationTables[lang][key] ?? translationTables.en[key] ?? key;
  return text.replace(/\{(\w+)\}/g, (placeholder, name: string) =>
    Object.hasOwn(values, name) ? String(values[name]) : placeholder,
  );
}

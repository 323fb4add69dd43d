import type { MemoryErrorKey, TranslationKey, TranslationTable } from "./keys";
import type { Language } from "./languages";
import { de } from "./tables/de";
import { en } from "./tables/en";
import { es } from "./tables/es";
import { fr } from "./tables/fr";
import { ptBR } from "./tables/pt-BR";
import { tr } from "./tables/tr";

/** Inserted as they are: callers format money, dates and sizes first. */
export type TranslationValues = Readonly<Record<string, string | number>>;

/** `translate`, bound to one language. */
export type Translate = (key: TranslationKey | MemoryErrorKey, values?: TranslationValues) => string;

/**
 * Every table is in the page, but each is built only when its language is first shown: building all six at every
 * start cost the page about 10 ms before its first command. English, the fallback of every other, is always built.
 */
export const translationTables: Readonly<Record<Language, TranslationTable>> = builtWhenRead({
  en: () => en,
  tr,
  de,
  es,
  fr,
  "pt-BR": ptBR,
});

function builtWhenRead(builders: Record<Language, () => TranslationTable>): Record<Language, TranslationTable> {
  const tables = {} as Record<Language, TranslationTable>;
  for (const [lang, build] of Object.entries(builders)) {
    Object.defineProperty(tables, lang, {
      enumerable: true,
      configurable: true,
      get: () => {
        const table = build();
        Object.defineProperty(tables, lang, { enumerable: true, value: table });
        return table;
      },
    });
  }
  return tables;
}

/** The key's text in the language, else in English, else the key itself. A placeholder without a value stays. */
export function translate(
  lang: Language,
  key: TranslationKey | MemoryErrorKey,
  values: TranslationValues = {},
): string {
  const text = lookUp(translationTables[lang], key) ?? lookUp(en, key) ?? key;
  return text.replace(/\{(\w+)\}/g, (placeholder, name: string) =>
    Object.hasOwn(values, name) ? String(values[name]) : placeholder,
  );
}

function lookUp(table: Readonly<Partial<Record<string, string>>>, key: string): string | undefined {
  return table[key];
}

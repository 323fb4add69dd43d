import type { Language } from "../../i18n/languages";

/**
 * Whether a text holds the trimmed query, in any letter case. The language's own rules count too: only by them is the
 * Turkish "İ" the capital of "i".
 */
export function containsQuery(text: string, query: string, lang: Language): boolean {
  return ["en", lang].some((rules) => text.toLocaleLowerCase(rules).includes(query.trim().toLocaleLowerCase(rules)));
}

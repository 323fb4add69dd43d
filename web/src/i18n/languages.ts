/** In the order in which the language choice offers them. */
export const supportedLanguages = ["en", "tr", "de", "es", "fr", "pt-BR"] as const;

export type Language = (typeof supportedLanguages)[number];

/** Each language by its own name, whatever the interface language is. */
export const languageNames: Readonly<Record<Language, string>> = {
  en: "English",
  tr: "Türkçe",
  de: "Deutsch",
  es: "Español",
  fr: "Français",
  "pt-BR": "Português (Brasil)",
};

/** The language for a tag such as "de-AT" or "pt_br". Only the primary subtag counts: each has one table. */
export function matchLanguage(tag: string | null | undefined): Language | undefined {
  if (!tag) return undefined;
  const wanted = primarySubtag(tag);
  return supportedLanguages.find((code) => primarySubtag(code) === wanted);
}

/** The saved language, else the first of the preferred ones that has a table, else English. */
export function resolveLanguage(saved: string | null | undefined, preferred: readonly string[]): Language {
  return [saved, ...preferred].map(matchLanguage).find((code) => code !== undefined) ?? "en";
}

function primarySubtag(tag: string): string {
  return tag.replace(/[-_].*/s, "").toLowerCase();
}

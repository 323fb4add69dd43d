import type { en } from "./tables/en";

export type TranslationKey = keyof typeof en;

/** The one open family: the CLI may answer with a failure code that has no text, which then shows as its key. */
export type MemoryErrorKey = `memory.error.${string}`;

export type TranslationTable = Readonly<Partial<Record<TranslationKey, string>>>;

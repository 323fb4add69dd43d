// The page's own preferences and small lists. Nothing here throws: storage that is missing, full or damaged
// reads as the defaults and drops the write.
import {
  isObject,
  type JsonObject,
  parseJson,
  readList,
  readNumber,
  readObject,
  readOneOf,
  readText,
  readTexts,
} from "../base/read";
import {
  type Automation,
  defaultAutomations,
  defaultSites,
  SITE_KINDS,
  type Site,
  type WorkspaceMode,
} from "./catalog";

export const STORAGE_KEYS = {
  theme: "quorvel.desktop.theme",
  mode: "quorvel.desktop.mode",
  uiPrefs: "quorvel.desktop.uiprefs.v1",
  sites: "quorvel.desktop.sites.v1",
  automations: "quorvel.desktop.automations.v1",
  archivedSessions: "quorvel.desktop.archivedSessions.v1",
  legacyNotes: "quorvel.desktop.knowledge.v1",
  slashRecent: "quorvel.desktop.slashRecent.v1",
} as const;

export const THEMES = ["light", "dark", "system"] as const;
export type Theme = (typeof THEMES)[number];

/** The values that each preference can take, in the order they are offered. */
export const UI_PREF_CHOICES = {
  palette: ["forest", "mint", "bee", "parchment"],
  fontStyle: ["sans", "serif", "mono"],
  textSize: ["small", "medium", "large"],
  contentWidth: ["compact", "standard", "wide"],
  sendKey: ["enter", "ctrl-enter"],
} as const;

type Choices = typeof UI_PREF_CHOICES;
export type UiPrefs = { readonly [Name in keyof Choices]: Choices[Name][number] } & { readonly blurEffects: boolean };

export const DEFAULT_UI_PREFS: UiPrefs = {
  palette: "forest",
  fontStyle: "sans",
  textSize: "medium",
  contentWidth: "standard",
  blurEffects: true,
  sendKey: "enter",
};

export const SLASH_RECENT_LIMIT = 8;

/** Sample notes that every installation came with; they are not the user's, so they are not imported. */
const SAMPLE_NOTE_IDS: readonly unknown[] = ["note-arch", "note-review"];

function withStorage<Value>(use: (storage: Storage) => Value): Value | undefined {
  try {
    return use(localStorage);
  } catch {
    return undefined;
  }
}

function readStoredText(key: string): string {
  return withStorage((storage) => storage.getItem(key)) ?? "";
}

function writeStoredText(key: string, text: string): void {
  withStorage((storage) => storage.setItem(key, text));
}

export function readStoredJson(key: string, fallback?: unknown): unknown {
  const value = parseJson(readStoredText(key));
  return value === undefined ? fallback : value;
}

export function writeStoredJson(key: string, value: unknown): void {
  withStorage((storage) => storage.setItem(key, JSON.stringify(value)));
}

export function loadTheme(): Theme {
  return readOneOf(readStoredText(STORAGE_KEYS.theme), THEMES) ?? "light";
}

export function saveTheme(theme: Theme): void {
  writeStoredText(STORAGE_KEYS.theme, theme);
}

export function loadWorkspaceMode(): WorkspaceMode {
  return readWorkspaceMode(readStoredText(STORAGE_KEYS.mode));
}

export function saveWorkspaceMode(mode: WorkspaceMode): void {
  writeStoredText(STORAGE_KEYS.mode, mode);
}

function readWorkspaceMode(value: unknown): WorkspaceMode {
  return value === "cowork" ? "cowork" : "coding";
}

export function loadUiPrefs(): UiPrefs {
  const stored = readObject(readStoredJson(STORAGE_KEYS.uiPrefs));
  return {
    palette: readOneOf(stored.palette, UI_PREF_CHOICES.palette) ?? DEFAULT_UI_PREFS.palette,
    fontStyle: readOneOf(stored.fontStyle, UI_PREF_CHOICES.fontStyle) ?? DEFAULT_UI_PREFS.fontStyle,
    textSize: readOneOf(stored.textSize, UI_PREF_CHOICES.textSize) ?? DEFAULT_UI_PREFS.textSize,
    contentWidth: readOneOf(stored.contentWidth, UI_PREF_CHOICES.contentWidth) ?? DEFAULT_UI_PREFS.contentWidth,
    blurEffects: typeof stored.blurEffects === "boolean" ? stored.blurEffects : DEFAULT_UI_PREFS.blurEffects,
    sendKey: readOneOf(stored.sendKey, UI_PREF_CHOICES.sendKey) ?? DEFAULT_UI_PREFS.sendKey,
  };
}

export function saveUiPrefs(prefs: UiPrefs): void {
  writeStoredJson(STORAGE_KEYS.uiPrefs, prefs);
}

/** A stored list without its malformed elements. A list that the user has emptied stays empty. */
function loadList<Element>(
  key: string,
  readElement: (fields: JsonObject) => Element | undefined,
  defaults: readonly Element[],
): readonly Element[] {
  const stored = readStoredJson(key);
  return Array.isArray(stored) ? stored.flatMap((element) => readElement(readObject(element)) ?? []) : defaults;
}

function readSite({ id, name, url, kind }: JsonObject): Site | undefined {
  if (typeof id !== "string" || typeof name !== "string" || typeof url !== "string") return undefined;
  return { id, name, url, kind: readOneOf(kind, SITE_KINDS) ?? "Custom" };
}

export function loadSites(): readonly Site[] {
  return loadList(STORAGE_KEYS.sites, readSite, defaultSites);
}

export function saveSites(sites: readonly Site[]): void {
  writeStoredJson(STORAGE_KEYS.sites, sites);
}

function readAutomation({ id, name, description, prompt, mode, lastRunAt }: JsonObject): Automation | undefined {
  if (typeof id !== "string" || typeof name !== "string" || typeof prompt !== "string") return undefined;
  return {
    id,
    name,
    description: readText(description) ?? "",
    prompt,
    mode: readWorkspaceMode(mode),
    lastRunAt: readNumber(lastRunAt),
  };
}

export function loadAutomations(): readonly Automation[] {
  return loadList(STORAGE_KEYS.automations, readAutomation, defaultAutomations);
}

export function saveAutomations(automations: readonly Automation[]): void {
  writeStoredJson(STORAGE_KEYS.automations, automations);
}

export function loadArchivedSessions(): ReadonlySet<string> {
  return new Set(readTexts(readStoredJson(STORAGE_KEYS.archivedSessions)));
}

export function saveArchivedSessions(paths: ReadonlySet<string>): void {
  writeStoredJson(STORAGE_KEYS.archivedSessions, [...paths]);
}

/** The ids of the slash-menu entries used last, most recent first. */
export function loadSlashRecent(): readonly string[] {
  return readTexts(readStoredJson(STORAGE_KEYS.slashRecent)).slice(0, SLASH_RECENT_LIMIT);
}

export function saveSlashRecent(ids: readonly string[]): void {
  writeStoredJson(STORAGE_KEYS.slashRecent, ids.slice(0, SLASH_RECENT_LIMIT));
}

/** The notes of the old notes list, each as one text ready for the agent's memory. */
export function loadLegacyNotes(): string[] {
  return readList(readStoredJson(STORAGE_KEYS.legacyNotes))
    .filter(isObject)
    .filter((note) => !SAMPLE_NOTE_IDS.includes(note.id))
    .map((note) => [note.title, note.body].flatMap((part) => readText(part)?.trim() || []).join(": "))
    .filter((text) => text !== "");
}

export function clearLegacyNotes(): void {
  withStorage((storage) => storage.removeItem(STORAGE_KEYS.legacyNotes));
}

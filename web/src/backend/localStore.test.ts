import { beforeEach, expect, it, vi } from "vitest";
import { defaultSites } from "./catalog";
import * as store from "./localStore";

const { STORAGE_KEYS: KEYS } = store;
const site = { id: "s", name: "S", url: "http://s", kind: "App" };
const automation = { id: "a", name: "A", description: "", prompt: "p", mode: "cowork", lastRunAt: 1 };
const notes = [
  { id: "note-arch", title: "sample" },
  { title: " T ", body: "" },
  { body: "B" },
  { title: "T", body: "B" },
  {},
  5,
];

beforeEach(() => localStorage.clear());

it.each<[string, unknown, () => unknown, unknown]>([
  [KEYS.theme, "dark", store.loadTheme, "dark"],
  [KEYS.theme, "Dark", store.loadTheme, "light"],
  [KEYS.mode, "Cowork", store.loadWorkspaceMode, "coding"],
  [KEYS.uiPrefs, { palette: "mint", textSize: {} }, store.loadUiPrefs, { ...store.DEFAULT_UI_PREFS, palette: "mint" }],
  [KEYS.sites, {}, store.loadSites, defaultSites],
  [KEYS.sites, "[{", store.loadSites, defaultSites],
  [KEYS.sites, [], store.loadSites, []],
  [KEYS.sites, [null, { ...site, name: {} }, site], store.loadSites, [site]],
  [KEYS.automations, [5, { ...automation, prompt: null }, automation], store.loadAutomations, [automation]],
  [KEYS.archivedSessions, ["a", 1, "a"], store.loadArchivedSessions, new Set(["a"])],
  [KEYS.slashRecent, [0, ..."abcdefghi"], store.loadSlashRecent, [..."abcdefgh"]],
  [KEYS.legacyNotes, notes, store.loadLegacyNotes, ["T", "B", "T: B"]],
])("reads %s holding %j", (key, stored, load, expected) => {
  localStorage.setItem(key, typeof stored === "string" ? stored : JSON.stringify(stored));
  expect(load()).toEqual(expected);
});

it("reads back what it wrote, and carries on without storage", () => {
  store.saveArchivedSessions(new Set(["a"]));
  expect(store.loadArchivedSessions()).toEqual(new Set(["a"]));
  vi.spyOn(globalThis, "localStorage", "get").mockImplementation(() => {
    throw new DOMException("disabled", "SecurityError");
  });
  store.saveTheme("dark");
  store.saveSites([]);
  expect([store.loadTheme(), store.loadSites()]).toEqual(["light", defaultSites]);
});

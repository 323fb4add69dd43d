import { describe, expect, it } from "vitest";
import { resolveLanguage, supportedLanguages } from "./languages";
import { en } from "./tables/en";
import { translate, translationTables } from "./translate";

describe("resolveLanguage", () => {
  it.each([
    [null, ["pt-PT", "en-US"], "pt-BR"],
    [null, ["zh-CN", "de-CH"], "de"],
    [null, ["C"], "en"],
    [null, [], "en"],
    ["FR", ["de"], "fr"],
    ["pt_br", ["de"], "pt-BR"],
    ["", ["tr_TR"], "tr"],
    ["deutsch", ["es-419"], "es"],
  ])("takes saved %j and preferred %j to %s", (saved, preferred, expected) => {
    expect(resolveLanguage(saved, preferred)).toBe(expected);
  });
});

describe("translate", () => {
  it("falls back to English, then to the key", () => {
    expect(translate("tr", "newTask.title")).toBe("Yeni Görev");
    expect(translate("de", "newTask.title")).toBe("New Task");
    expect(translate("de", "memory.error.on_fire")).toBe("memory.error.on_fire");
  });

  it.each([
    [{ count: 12, max: 6000 }, "12 / 6000"],
    [{ count: 12 }, "12 / {max}"],
    [{ count: 0, max: "" }, "0 / "],
    [{ count: "{max}", max: "$&" }, "{max} / $&"],
  ])("fills in %j once, as it stands", (values, expected) => {
    expect(translate("en", "memory.chars", values)).toBe(expected);
  });
});

describe.each(supportedLanguages)("the %s table", (lang) => {
  const texts = new Map(Object.entries(translationTables[lang]));
  const placeholders = (text: string) => text.match(/\{\w*\}?/g)?.sort() ?? [];

  it("keeps the English placeholders", () => {
    for (const [key, english] of Object.entries(en)) {
      expect(placeholders(texts.get(key) ?? english), key).toEqual(placeholders(english));
    }
  });

  it("holds trimmed one-line texts with a real ellipsis", () => {
    expect([...texts].filter(([, text]) => /^$|^\s|\s$|\n|\.\.\./.test(text))).toEqual([]);
  });

  it("lacks no text, but for those of the new-task dialog outside English and Turkish", () => {
    const missing = Object.keys(en).filter((key) => !texts.has(key));
    const untranslated = Object.keys(en).filter((key) => /^newTask\.|^welcome\.createWorkspace$/.test(key));
    expect(missing).toEqual(lang === "en" || lang === "tr" ? [] : untranslated);
  });
});

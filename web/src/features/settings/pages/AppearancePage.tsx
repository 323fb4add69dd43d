import { THEMES, type Theme, UI_PREF_CHOICES, type UiPrefs } from "../../../backend/localStore";
import { useI18n } from "../../../i18n/I18nContext";
import { type Language, languageNames, supportedLanguages } from "../../../i18n/languages";
import { PaletteGrid } from "../PaletteGrid";
import { Card, ChoiceRow, Page, Section, SwitchRow } from "../rows";

const THEME_KEYS = {
  light: "settings.themeLight",
  dark: "settings.themeDark",
  system: "settings.themeSystem",
} as const;

export interface AppearancePageProps {
  theme: Theme;
  uiPrefs: UiPrefs;
  onTheme: (theme: Theme) => void;
  onUiPrefs: (changes: Partial<UiPrefs>) => void;
  onLanguage: (language: Language) => void;
}

export function AppearancePage({ theme, uiPrefs, onTheme, onUiPrefs, onLanguage }: AppearancePageProps) {
  const { t, lang } = useI18n();
  return (
    <Page title={t("settings.nav.appearance")}>
      <Section title={t("settings.interfaceStyle")}>
        <Card>
          <div>
            <ChoiceRow
              title={t("settings.themeMode")}
              description={t("settings.themeModeDesc")}
              value={theme}
              options={THEMES}
              nameOf={(option) => t(THEME_KEYS[option])}
              onChange={onTheme}
            />
            <PaletteGrid value={uiPrefs.palette} onChange={(palette) => onUiPrefs({ palette })} />
          </div>
          <ChoiceRow
            title={t("settings.language")}
            description={t("settings.languageNote")}
            value={lang}
            options={supportedLanguages}
            nameOf={(language) => languageNames[language]}
            onChange={onLanguage}
          />
          <ChoiceRow
            title={t("settings.fontStyle")}
            description={t("settings.fontStyleDesc")}
            value={uiPrefs.fontStyle}
            options={UI_PREF_CHOICES.fontStyle}
            nameOf={(font) => t(`settings.font.${font}`)}
            onChange={(fontStyle) => onUiPrefs({ fontStyle })}
          />
          <ChoiceRow
            title={t("settings.textSize")}
            description={t("settings.textSizeDesc")}
            value={uiPrefs.textSize}
            options={UI_PREF_CHOICES.textSize}
            nameOf={(size) => t(`settings.size.${size}`)}
            onChange={(textSize) => onUiPrefs({ textSize })}
          />
          <ChoiceRow
            title={t("settings.contentWidth")}
            description={t("settings.contentWidthDesc")}
            value={uiPrefs.contentWidth}
            options={UI_PREF_CHOICES.contentWidth}
            nameOf={(width) => t(`settings.width.${width}`)}
            onChange={(contentWidth) => onUiPrefs({ contentWidth })}
          />
          <SwitchRow
            title={t("settings.blurEffects")}
            description={t("settings.blurEffectsDesc")}
            checked={uiPrefs.blurEffects}
            onChange={(blurEffects) => onUiPrefs({ blurEffects })}
          />
        </Card>
      </Section>
    </Page>
  );
}

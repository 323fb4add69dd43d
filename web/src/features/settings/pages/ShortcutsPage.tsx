import { UI_PREF_CHOICES, type UiPrefs } from "../../../backend/localStore";
import { containsQuery } from "../../../base/text";
import { useI18n } from "../../../i18n/I18nContext";
import { SearchField } from "../../../ui/SearchField";
import { Card, CardLine, ChoiceRow, Page, Row, Section } from "../rows";

const SEND_KEY_NAMES = { enter: "Enter", "ctrl-enter": "Ctrl+Enter" };

/** This list only informs: the workspace and the composer bind the keys. */
const SHORTCUTS = [
  { name: "settings.title", description: "topbar.settings", keys: ["Ctrl", ","] },
  { name: "sidebar.search", description: "search.title", keys: ["Ctrl", "K"] },
  { name: "plus.plan", description: "slash.cmd.plan", keys: ["Shift", "Tab"] },
  { name: "sidebar.back", description: "sidebar.back", keys: ["Ctrl", "["] },
  { name: "sidebar.forward", description: "sidebar.forward", keys: ["Ctrl", "]"] },
] as const;

export interface ShortcutsPageProps {
  uiPrefs: UiPrefs;
  onUiPrefs: (changes: Partial<UiPrefs>) => void;
}

export function ShortcutsPage(props: ShortcutsPageProps & { query: string; onQuery: (query: string) => void }) {
  const { uiPrefs, query, onUiPrefs, onQuery } = props;
  const { t } = useI18n();
  const shown = SHORTCUTS.filter(({ name, description, keys }) =>
    containsQuery(query, t(name), t(description), keys.join(" ")),
  );
  return (
    <Page title={t("settings.nav.shortcuts")} subtitle={t("settings.shortcutsDesc")}>
      <Card>
        <SearchField label={t("settings.search")} value={query} onChange={onQuery} />
      </Card>
      <Section title={t("settings.inputSection")}>
        <Card>
          <ChoiceRow
            title={t("settings.sendMessage")}
            description={t("settings.sendMessageDesc")}
            value={uiPrefs.sendKey}
            options={UI_PREF_CHOICES.sendKey}
            nameOf={(sendKey) => SEND_KEY_NAMES[sendKey]}
            onChange={(sendKey) => onUiPrefs({ sendKey })}
          />
        </Card>
      </Section>
      <Section title={t("settings.navigationSection")}>
        <Card>
          {shown.length === 0 && <CardLine>{t("search.empty")}</CardLine>}
          {shown.map(({ name, description, keys }) => (
            <Row key={name} title={t(name)} description={t(description)}>
              <span className="settings-keys">
                {keys.map((key) => (
                  <kbd key={key} className="shortcut-kbd">
                    {key}
                  </kbd>
                ))}
              </span>
            </Row>
          ))}
        </Card>
      </Section>
    </Page>
  );
}

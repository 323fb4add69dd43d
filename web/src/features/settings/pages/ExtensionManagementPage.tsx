import { cliExtensions, nativeTools } from "../../../backend/catalog";
import { useI18n } from "../../../i18n/I18nContext";
import { Card, Page, Row, Section } from "../rows";

/** What the CLI ships with, in English like its catalogue. The Extensions section shows what an agent has loaded. */
export function ExtensionManagementPage() {
  const { t } = useI18n();
  return (
    <Page title={t("settings.nav.extensions")}>
      <Section title={t("modules.activeExtensions")}>
        <Card>
          {cliExtensions.map(({ name, desc }) => (
            <Row key={name} title={<code>{name}</code>} description={desc}>
              <span className="module-pill module-pill-ok">active</span>
            </Row>
          ))}
        </Card>
      </Section>
      <Section title={t("modules.activeTools")}>
        <Card>
          {nativeTools.map(({ name, desc, category }) => (
            <Row key={name} title={<code>{name}</code>} description={desc}>
              <span className="module-pill">{category}</span>
            </Row>
          ))}
        </Card>
      </Section>
    </Page>
  );
}

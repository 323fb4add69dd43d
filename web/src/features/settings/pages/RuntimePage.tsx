import { useI18n } from "../../../i18n/I18nContext";
import { Card, Page, Row } from "../rows";

export interface RuntimePageProps {
  version: string;
  agentDir: string | null;
}

export function RuntimePage({ version, agentDir }: RuntimePageProps) {
  const { t } = useI18n();
  return (
    <Page title={t("settings.nav.runtime")}>
      <Card>
        <Row title="Quorvel CLI RPC" description={t("settings.version", { version })}>
          <span className="module-pill module-pill-ok">{t("composer.local")}</span>
        </Row>
        {agentDir && <Row title={t("settings.dataFolder", { path: agentDir })} />}
      </Card>
    </Page>
  );
}

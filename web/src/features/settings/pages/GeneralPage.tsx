import { PERMISSION_MODE_IDS, type PermissionMode } from "../../../backend/answers";
import { useI18n } from "../../../i18n/I18nContext";
import { PERMISSION_MODES } from "../../../workspace/agentChoices";
import type { UpdateFlow } from "../../../workspace/update/Updater";
import { canCheckForUpdates, updateStatusKey } from "../../../workspace/update/updateState";
import { Card, ChoiceRow, Page, Row } from "../rows";

export interface GeneralPageProps {
  mode: PermissionMode;
  version: string;
  updater: Pick<UpdateFlow, "state" | "check">;
  agentDir: string | null;
  onMode: (mode: PermissionMode) => void;
}

export function GeneralPage({ mode, version, updater, agentDir, onMode }: GeneralPageProps) {
  const { t } = useI18n();
  const status = updateStatusKey(updater.state);
  return (
    <Page title={t("settings.nav.general")}>
      <Card>
        <ChoiceRow
          title={t("topbar.permissions")}
          description={t("perm.askDesc")}
          value={mode}
          options={PERMISSION_MODE_IDS}
          nameOf={(option) => t(PERMISSION_MODES.find((known) => known.mode === option)?.summary ?? "topbar.perm.ask")}
          onChange={onMode}
        />
        <Row
          title={t("settings.about")}
          description={
            <>
              <span>{t("settings.version", { version })}</span>
              <span role="status">{t(status.key, status.values)}</span>
            </>
          }
        >
          <button
            type="button"
            className="btn"
            disabled={!canCheckForUpdates(updater.state)}
            onClick={() => updater.check()}
          >
            {t(updater.state.phase === "checking" ? "settings.updateChecking" : "settings.updateCheck")}
          </button>
        </Row>
        {agentDir && (
          <Row title={t("settings.nav.runtime")} description={t("settings.dataFolder", { path: agentDir })} />
        )}
      </Card>
    </Page>
  );
}

import { useI18n } from "../../i18n/I18nContext";
import { classNames } from "../../ui/classNames";
import type { UpdateFlow } from "../../workspace/update/Updater";
import { isBannerVisible, updateStatusKey } from "../../workspace/update/updateState";

function DownloadBar({ label, percent }: { label: string; percent: number | null }) {
  return (
    <div className="update-banner-bar" role="progressbar" aria-label={label} aria-valuenow={percent ?? undefined}>
      <div
        className={classNames("update-banner-fill", percent === null && "indeterminate")}
        style={percent === null ? undefined : { width: `${percent}%` }}
      />
    </div>
  );
}

/** Offers an update and follows its installation, over whichever screen is shown. */
export function UpdateBanner({ updater }: { updater: UpdateFlow }) {
  const { t } = useI18n();
  const { state, dismissed, install, dismiss } = updater;
  if (!isBannerVisible(state, dismissed)) return null;
  const { key, values } = updateStatusKey(state);
  return (
    <div className="floating-card update-banner" role="status" aria-live="polite">
      <p className="update-banner-title">{t("update.title")}</p>
      <p className="update-banner-body">{t(key, values)}</p>
      {state.phase === "available" && state.notes && <p className="update-banner-notes">{state.notes}</p>}
      {state.phase === "downloading" && <DownloadBar label={t("update.downloading")} percent={state.percent} />}
      {(state.phase === "available" || state.phase === "error") && (
        <>
          <p className="fine">{t("update.restartNote")}</p>
          <div className="row update-banner-actions">
            <button type="button" className="btn btn-quiet" onClick={dismiss}>
              {t("update.later")}
            </button>
            <button type="button" className="btn btn-primary" onClick={install}>
              {t(state.phase === "error" ? "update.retry" : "update.install")}
            </button>
          </div>
        </>
      )}
    </div>
  );
}

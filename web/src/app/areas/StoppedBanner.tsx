import { useI18n } from "../../i18n/I18nContext";
import { IconErrorCircle } from "../../ui/icons";
import { useWorkspace } from "../contexts";
import { useStore } from "../useStore";

export function StoppedBanner() {
  const { t } = useI18n();
  const { views, conversations } = useWorkspace();
  const crashed = useStore(views.conversation, (view) => view.crashed);
  if (crashed === null) return null;
  return (
    <div className="banner-wrap">
      <div className="note note-error banner stopped-banner" role="alert">
        <IconErrorCircle className="note-icon" size={15} />
        <span className="note-text">
          {t("workspace.agentStopped")}
          {crashed && ` ${crashed}`}
        </span>
        <button type="button" className="btn" onClick={conversations.restart}>
          {t("workspace.restart")}
        </button>
      </div>
    </div>
  );
}

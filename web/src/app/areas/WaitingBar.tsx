import { useI18n } from "../../i18n/I18nContext";
import { useWorkspace } from "../contexts";
import { useStore } from "../useStore";

/** Tells a user who is on another page that the visible conversation has a question. */
export function WaitingBar() {
  const { t } = useI18n();
  const { views, layout } = useWorkspace();
  const waiting = useStore(views.conversation, ({ dialogs }) => dialogs.length > 0);
  if (!waiting) return null;
  return (
    <div className="waiting-bar" role="status">
      <span>{t("question.waiting")}</span>
      <button type="button" className="btn" onClick={layout.showChat}>
        {t("question.goToChat")}
      </button>
    </div>
  );
}

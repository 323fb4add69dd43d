import { coworkStarters } from "../../backend/catalog";
import { useI18n } from "../../i18n/I18nContext";
import { classNames } from "../../ui/classNames";
import { IconCompass, IconDiscussion, IconSparkle } from "../../ui/icons";
import { ModulePage } from "../../ui/ModulePage";
import { Section } from "./cards";
import type { DraftProps } from "./drafts";

export interface DiscussionPageProps {
  project: string | null;
  planOn: boolean;
  busy: boolean;
  onStartPrompt: (text: string, options: { cowork?: boolean; plan?: boolean }) => void;
  onTogglePlan: () => void;
}

export function DiscussionPage(props: DiscussionPageProps & DraftProps<string>) {
  const { project, planOn, busy, draft, onDraft, onStartPrompt, onTogglePlan } = props;
  const { t } = useI18n();
  const discuss = (text: string) => onStartPrompt(text, { cowork: true, plan: true });
  const planButton = project && (
    <button
      type="button"
      className={classNames("btn", planOn && "btn-primary")}
      disabled={busy}
      onClick={() => onTogglePlan()}
    >
      <IconCompass size={15} />
      {t(planOn ? "topbar.planOn" : "topbar.plan")}
    </button>
  );
  return (
    <ModulePage
      icon={IconDiscussion}
      title={t("sidebar.discussion")}
      description={t("modules.discussionDesc")}
      beta
      action={planButton}
    >
      <form
        className="module-card discussion-form"
        onSubmit={(event) => {
          event.preventDefault();
          onDraft("");
          discuss(draft.trim());
        }}
      >
        <textarea
          className="field"
          rows={3}
          placeholder={t("chat.emptyHint")}
          aria-label={t("sidebar.discussion")}
          value={draft}
          onChange={(event) => onDraft(event.target.value)}
        />
        <button type="submit" className="btn btn-primary" disabled={busy || !draft.trim()}>
          {t("modules.startDiscussion")}
        </button>
      </form>
      <Section label={t("cowork.templatesTitle")}>
        <div className="module-grid">
          {coworkStarters.map(({ title, subtitle, prompt }) => (
            <button key={title} type="button" className="module-card" disabled={busy} onClick={() => discuss(prompt)}>
              <span className="module-card-head">
                <IconSparkle className="module-card-icon" />
                <span className="module-card-title">{title}</span>
              </span>
              <span className="fine">{subtitle}</span>
            </button>
          ))}
        </div>
      </Section>
    </ModulePage>
  );
}

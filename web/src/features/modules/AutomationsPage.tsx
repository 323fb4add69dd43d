import type { SubmitEvent } from "react";
import type { Automation, WorkspaceMode } from "../../backend/catalog";
import { formatRelativeTime } from "../../chat/format";
import { useI18n } from "../../i18n/I18nContext";
import { focusList, focusPart } from "../../ui/focusPlaces";
import { IconAutomation, IconPlay, IconPlus } from "../../ui/icons";
import { ModulePage } from "../../ui/ModulePage";
import { Select } from "../../ui/Select";
import { Card, DeleteButton } from "./cards";
import { type AutomationDraft, automationFromDraft, type DraftProps, EMPTY_AUTOMATION_DRAFT } from "./drafts";

const MODES: readonly WorkspaceMode[] = ["coding", "cowork"];

export interface AutomationsPageProps {
  automations: readonly Automation[];
  busy: boolean;
  onSaveAutomations: (automations: readonly Automation[]) => void;
  onStartPrompt: (text: string, options: { cowork?: boolean }) => void;
}

export function AutomationsPage(props: AutomationsPageProps & DraftProps<AutomationDraft>) {
  const { automations, busy, draft, onDraft, onSaveAutomations, onStartPrompt } = props;
  const { t, lang } = useI18n();
  const run = (automation: Automation) => {
    onSaveAutomations(automations.map((other) => (other === automation ? { ...other, lastRunAt: Date.now() } : other)));
    onStartPrompt(automation.prompt, { cowork: automation.mode === "cowork" });
  };
  return (
    <ModulePage
      icon={IconAutomation}
      title={t("sidebar.automations")}
      description={t("modules.automationsDesc")}
      action={
        <button
          type="button"
          className="btn btn-primary"
          aria-expanded={draft.formShown}
          onClick={() => onDraft({ ...draft, formShown: !draft.formShown })}
        >
          <IconPlus size={15} />
          {t("modules.newAutomation")}
        </button>
      }
    >
      {draft.formShown && (
        <AutomationForm
          draft={draft}
          onDraft={onDraft}
          onSave={(added) => onSaveAutomations([added, ...automations])}
        />
      )}
      <div className="module-grid" {...focusList("automations")}>
        {automations.map((automation) => (
          <Card
            key={automation.id}
            focusKey={automation.id}
            title={automation.name}
            tag={<span className="module-pill">{t(`sidebar.${automation.mode}`)}</span>}
            footer={
              <>
                <button
                  type="button"
                  className="btn btn-primary"
                  disabled={busy}
                  onClick={() => run(automation)}
                  {...focusPart("run")}
                >
                  <IconPlay size={13} />
                  {t("modules.runNow")}
                </button>
                {automation.lastRunAt !== undefined && (
                  <span className="module-time">{formatRelativeTime(automation.lastRunAt, Date.now(), lang)}</span>
                )}
                <DeleteButton onClick={() => onSaveAutomations(automations.filter((other) => other !== automation))} />
              </>
            }
          >
            <p className="fine">{automation.description}</p>
          </Card>
        ))}
      </div>
    </ModulePage>
  );
}

function AutomationForm({
  draft,
  onDraft,
  onSave,
}: DraftProps<AutomationDraft> & { onSave: (added: Automation) => void }) {
  const { t } = useI18n();
  const save = (event: SubmitEvent) => {
    event.preventDefault();
    const automation = automationFromDraft(draft, Date.now());
    if (!automation) return;
    onSave(automation);
    onDraft({ ...EMPTY_AUTOMATION_DRAFT, mode: draft.mode });
  };
  return (
    <form className="module-card automation-form" onSubmit={save}>
      <input
        className="field"
        placeholder={t("modules.automationNamePlaceholder")}
        aria-label={t("modules.automationNamePlaceholder")}
        value={draft.name}
        onChange={(event) => onDraft({ ...draft, name: event.target.value })}
      />
      <textarea
        className="field"
        rows={3}
        placeholder={t("modules.automationPromptPlaceholder")}
        aria-label={t("modules.automationPromptPlaceholder")}
        value={draft.prompt}
        onChange={(event) => onDraft({ ...draft, prompt: event.target.value })}
      />
      <div className="row">
        <Select
          label={t("slash.tab.modes")}
          value={draft.mode}
          options={MODES}
          nameOf={(mode) => t(`sidebar.${mode}`)}
          onChange={(mode) => onDraft({ ...draft, mode })}
        />
        <button type="submit" className="btn btn-primary">
          {t("modules.save")}
        </button>
        <button type="button" className="btn" onClick={() => onDraft({ ...draft, formShown: false })}>
          {t("signin.cancel")}
        </button>
      </div>
    </form>
  );
}

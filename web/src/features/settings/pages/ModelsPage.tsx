import { filterModels, type ModelInfo, modelKey, modelName } from "../../../agent/models";
import { useI18n } from "../../../i18n/I18nContext";
import { IconCheck } from "../../../ui/icons";
import { SearchField } from "../../../ui/SearchField";
import { offeredThinkingLevels, thinkingLevelLabel } from "../../../workspace/agentChoices";
import { ProviderKeys } from "../ProviderKeys";
import { Card, CardLine, ChoiceRow, Page, RowText, Section } from "../rows";

/** All but the keys are those of the visible agent. */
export interface ModelsPageProps {
  models: readonly ModelInfo[];
  model: ModelInfo | undefined;
  thinkingLevel: string;
  thinkingLevels: readonly string[];
  onModel: (model: ModelInfo) => void;
  onThinkingLevel: (level: string) => void;
  onProvidersChanged: () => void;
}

export function ModelsPage(props: ModelsPageProps & { filter: string; onFilter: (filter: string) => void }) {
  const { models, model, thinkingLevel, thinkingLevels, filter } = props;
  const { onModel, onThinkingLevel, onProvidersChanged, onFilter } = props;
  const { t } = useI18n();
  // A choice that lacks the level in use would show its first option as if that were set.
  const levels = [...new Set([...offeredThinkingLevels(thinkingLevels), thinkingLevel])];
  const shown = filterModels(models, filter);
  const keyInUse = model && modelKey(model);
  return (
    <Page title={t("settings.nav.models")}>
      <Section title={t("model.thinkingEffort")}>
        <Card>
          <ChoiceRow
            title={t("model.thinkingEffort")}
            description={t("thinking.label")}
            value={thinkingLevel}
            options={levels}
            nameOf={(level) => thinkingLevelLabel(level, t)}
            onChange={onThinkingLevel}
          />
        </Card>
      </Section>
      <ProviderKeys onChanged={onProvidersChanged} />
      <Section title={t("topbar.model")}>
        {models.length > 0 && <SearchField label={t("model.filterPlaceholder")} value={filter} onChange={onFilter} />}
        <Card>
          {shown.length === 0 && (
            <CardLine>{t(models.length === 0 ? "workspace.noProjectBody" : "model.filterEmpty")}</CardLine>
          )}
          {shown.map((offered) => {
            const key = modelKey(offered);
            return (
              <button
                key={key}
                type="button"
                className="settings-row"
                aria-pressed={key === keyInUse}
                onClick={() => onModel(offered)}
              >
                <RowText title={modelName(offered)} description={offered.id} />
                {key === keyInUse && <IconCheck />}
              </button>
            );
          })}
        </Card>
      </Section>
    </Page>
  );
}

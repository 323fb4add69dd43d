import { type ModelInfo, modelName } from "../../../agent/models";
import { useI18n } from "../../../i18n/I18nContext";
import { moveMenuFocus } from "../../../ui/arrowKeys";
import { classNames } from "../../../ui/classNames";
import { offeredThinkingLevels, thinkingLevelLabel } from "../../../workspace/agentChoices";
import type { ComposerProps } from "../composerProps";
import { formatContextSize } from "./contextFigures";

export type EffortProps = Pick<ComposerProps, "thinkingLevel" | "thinkingLevels" | "onThinkingLevel">;

export function ModelDetailCard({
  model,
  thinkingLevel,
  thinkingLevels,
  onThinkingLevel,
}: EffortProps & { model: ModelInfo }) {
  const { t } = useI18n();
  return (
    <div className="model-detail-card">
      <div className="model-detail-title">{modelName(model)}</div>
      <div className="model-detail-desc">
        {t("model.contextLabel", { size: formatContextSize(model.contextWindow) })}
      </div>
      <hr className="model-detail-divider" />
      <div className="model-effort-head">{t("model.thinkingEffort")}</div>
      <div
        className="model-effort-row"
        role="radiogroup"
        aria-label={t("model.thinkingEffort")}
        onKeyDown={moveMenuFocus}
      >
        {offeredThinkingLevels(thinkingLevels).map((level) => (
          // biome-ignore lint/a11y/useSemanticElements: arrow keys would send every level they pass to the agent.
          <button
            key={level}
            type="button"
            role="radio"
            className={classNames("effort-btn", level === thinkingLevel && "active")}
            aria-checked={level === thinkingLevel}
            onClick={() => onThinkingLevel(level)}
          >
            <span className={classNames("effort-dot", level === thinkingLevel && "active")} />
            <span className="truncate">{thinkingLevelLabel(level, t)}</span>
          </button>
        ))}
      </div>
    </div>
  );
}

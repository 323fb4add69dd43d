import { filterModels, groupModels, modelKey, modelName } from "../../../agent/models";
import { useI18n } from "../../../i18n/I18nContext";
import { moveMenuFocus } from "../../../ui/arrowKeys";
import { classNames } from "../../../ui/classNames";
import { IconCheck } from "../../../ui/icons";
import type { ComposerProps } from "../composerProps";
import { FooterRow, SearchRow } from "./listParts";
import { type EffortProps, ModelDetailCard } from "./ModelDetailCard";
import { Popover } from "./Popover";
import type { PopoverProps } from "./usePopovers";

type ModelPopoverProps = PopoverProps &
  EffortProps &
  Pick<ComposerProps, "models" | "model" | "onModel" | "onSettings">;

export function ModelPopover(props: ModelPopoverProps) {
  const { open, models, model: current, onUpdate, onClose } = props;
  const { t } = useI18n();
  const currentKey = current && modelKey(current);
  const detailed = models.find((model) => modelKey(model) === (open.hoveredModel ?? currentKey)) ?? current;
  const groups = groupModels(filterModels(models, open.filter));

  return (
    <Popover anchor={open.trigger} align="end" className="model-popover-container">
      {detailed && <ModelDetailCard {...props} model={detailed} />}
      <div className="model-list-card" role="menu" aria-label={t("topbar.model")} onKeyDown={moveMenuFocus}>
        <SearchRow
          label={t("model.filterPlaceholder")}
          value={open.filter}
          onChange={(filter) => onUpdate({ filter })}
        />
        <div className="model-list-scroll">
          {groups.map((group) => (
            <fieldset key={group.provider} className="model-group">
              <legend className="model-group-label">{group.label}</legend>
              {group.models.map((model) => {
                const key = modelKey(model);
                const showDetails = () => onUpdate({ hoveredModel: key });
                return (
                  <button
                    key={key}
                    type="button"
                    role="menuitemradio"
                    className={classNames("model-option", key === currentKey && "active")}
                    aria-checked={key === currentKey}
                    onMouseEnter={showDetails}
                    onFocus={showDetails}
                    onClick={() => {
                      onClose();
                      props.onModel(model);
                    }}
                  >
                    <span className="model-option-name truncate">{modelName(model)}</span>
                    {key === currentKey && <IconCheck className="model-option-check" />}
                  </button>
                );
              })}
            </fieldset>
          ))}
          {groups.length === 0 && <p className="slash-empty">{t("model.filterEmpty")}</p>}
        </div>
        <FooterRow
          label={t("model.manage")}
          onClick={() => {
            onClose();
            props.onSettings();
          }}
        />
      </div>
    </Popover>
  );
}

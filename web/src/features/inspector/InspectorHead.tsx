import { memo } from "react";
import { useI18n } from "../../i18n/I18nContext";
import type { TranslationKey } from "../../i18n/keys";
import { moveTabFocus } from "../../ui/arrowKeys";
import { classNames } from "../../ui/classNames";
import { IconButton } from "../../ui/IconButton";
import { type Icon, IconClose, IconExpand, IconGlobe, IconList, IconPanelBottom, IconPanelRight } from "../../ui/icons";
import type { InspectorTab } from "../../workspace/places";

export const TAB_LABELS: Record<InspectorTab, TranslationKey> = {
  source: "review.title",
  artifact: "inspector.artifact",
  activity: "inspector.activity",
  browser: "inspector.browser",
};

const TABS: [InspectorTab, Icon][] = [
  ["source", IconList],
  ["artifact", IconPanelRight],
  ["activity", IconPanelBottom],
  ["browser", IconGlobe],
];

export interface InspectorHeadProps {
  tab: InspectorTab;
  expanded: boolean;
  onSelectTab: (tab: InspectorTab) => void;
  onToggleExpand: () => void;
  onClose: () => void;
}

export const InspectorHead = memo(function InspectorHead({
  tab,
  expanded,
  onSelectTab,
  onToggleExpand,
  onClose,
}: InspectorHeadProps) {
  const { t } = useI18n();
  return (
    <div className="inspector-head">
      <div className="inspector-tabs" role="tablist" onKeyDown={moveTabFocus}>
        {TABS.map(([name, Drawing]) => (
          <button
            key={name}
            type="button"
            role="tab"
            className={classNames("inspector-tab", name === tab && "active")}
            aria-selected={name === tab}
            onClick={() => onSelectTab(name)}
          >
            <Drawing size={14} />
            <span className="truncate">{t(TAB_LABELS[name])}</span>
          </button>
        ))}
      </div>
      <IconButton
        label={t("review.expandPanel")}
        active={expanded}
        aria-pressed={expanded}
        onClick={() => onToggleExpand()}
      >
        <IconExpand size={15} />
      </IconButton>
      <IconButton label={t("settings.close")} onClick={() => onClose()}>
        <IconClose />
      </IconButton>
    </div>
  );
});

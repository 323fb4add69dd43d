import { memo } from "react";
import { useI18n } from "../../i18n/I18nContext";
import type { TranslationKey } from "../../i18n/keys";
import { IconButton } from "../../ui/IconButton";
import { type Icon, IconClose, IconExpand, IconGlobe, IconList, IconPanelBottom, IconPanelRight } from "../../ui/icons";
import { Tab, TabList } from "../../ui/Tabs";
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
      <TabList className="inspector-tabs">
        {TABS.map(([name, Drawing]) => (
          <Tab key={name} className="inspector-tab" selected={name === tab} onClick={() => onSelectTab(name)}>
            <Drawing size={14} />
            <span className="truncate">{t(TAB_LABELS[name])}</span>
          </Tab>
        ))}
      </TabList>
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

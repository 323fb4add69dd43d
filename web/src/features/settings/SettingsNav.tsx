import { useState } from "react";
import { containsQuery } from "../../base/text";
import { useI18n } from "../../i18n/I18nContext";
import { moveMenuFocus } from "../../ui/arrowKeys";
import { classNames } from "../../ui/classNames";
import { DragRegion } from "../../ui/DragRegion";
import { IconButton } from "../../ui/IconButton";
import {
  type Icon,
  IconArrowLeft,
  IconArrowRight,
  IconBranch,
  IconCode,
  IconExtensions,
  IconFolder,
  IconGauge,
  IconMemory,
  IconSettings,
  IconSidebar,
  IconSparkle,
  IconTerminal,
  ThinkingDots,
} from "../../ui/icons";
import { SearchField } from "../../ui/SearchField";
import type { SettingsTab } from "../../workspace/places";

const GROUPS = [
  { group: "account", tabs: ["profile", "general", "shortcuts", "appearance"] },
  { group: "management", tabs: ["runtime", "models", "memory"] },
  { group: "extensions", tabs: ["extensions"] },
  { group: "coding", tabs: ["git", "index"] },
] as const;

const ICONS: Record<SettingsTab, Icon> = {
  profile: IconGauge,
  general: IconSettings,
  shortcuts: IconCode,
  appearance: IconSparkle,
  runtime: IconTerminal,
  models: ThinkingDots,
  memory: IconMemory,
  extensions: IconExtensions,
  git: IconBranch,
  index: IconFolder,
};

interface SettingsNavProps {
  tab: SettingsTab;
  onTab: (tab: SettingsTab) => void;
  onClose: () => void;
}

export function SettingsNav({ tab: shownTab, onTab, onClose }: SettingsNavProps) {
  const { t } = useI18n();
  const [query, setQuery] = useState("");
  const groups = GROUPS.map(({ group, tabs }) => ({
    group,
    tabs: tabs.filter((tab) => containsQuery(query, t(`settings.nav.${tab}`))),
  })).filter(({ tabs }) => tabs.length > 0);
  const close = () => onClose();
  return (
    <div className="settings-side">
      <DragRegion className="settings-head">
        <IconButton label={t("settings.backToApp")} onClick={close}>
          <IconSidebar />
        </IconButton>
        <IconButton label={t("sidebar.back")} onClick={close}>
          <IconArrowLeft />
        </IconButton>
        <IconButton label={t("sidebar.forward")} disabled>
          <IconArrowRight />
        </IconButton>
      </DragRegion>
      <div className="settings-side-top">
        <button type="button" className="nav-item settings-nav-item settings-back" onClick={close}>
          <IconArrowLeft />
          <span className="truncate">{t("settings.backToApp")}</span>
        </button>
        <SearchField label={t("settings.search")} value={query} onChange={setQuery} />
      </div>
      <nav className="settings-nav" aria-label={t("settings.title")} onKeyDown={moveMenuFocus}>
        {groups.map(({ group, tabs }) => (
          <div key={group}>
            <p className="settings-nav-group">{t(`settings.group.${group}`)}</p>
            {tabs.map((tab) => {
              const TabIcon = ICONS[tab];
              return (
                <button
                  key={tab}
                  type="button"
                  className={classNames("nav-item settings-nav-item", tab === shownTab && "active")}
                  aria-current={tab === shownTab && "page"}
                  onClick={() => onTab(tab)}
                >
                  <TabIcon size={16} />
                  <span className="truncate">{t(`settings.nav.${tab}`)}</span>
                </button>
              );
            })}
          </div>
        ))}
      </nav>
    </div>
  );
}

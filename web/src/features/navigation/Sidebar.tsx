import type { UsageReport } from "../../backend/account";
import type { WorkspaceMode } from "../../backend/catalog";
import { useI18n } from "../../i18n/I18nContext";
import { classNames } from "../../ui/classNames";
import { DragRegion } from "../../ui/DragRegion";
import { IconButton } from "../../ui/IconButton";
import {
  BrandMark,
  type Icon,
  IconArrowLeft,
  IconArrowRight,
  IconAutomation,
  IconCode,
  IconCompose,
  IconCowork,
  IconDiscussion,
  IconExtensions,
  IconMemory,
  IconProjects,
  IconSearch,
  IconSettings,
  IconSidebar,
  IconSites,
} from "../../ui/icons";
import { Tab, TabList } from "../../ui/Tabs";
import type { Section } from "../../workspace/places";
import { SidebarFolders, type SidebarFoldersProps } from "./SidebarFolders";
import { UsageButton } from "./UsageButton";

interface SidebarProps extends SidebarFoldersProps {
  usage: UsageReport | null;
  workspaceMode: WorkspaceMode;
  canBack: boolean;
  canForward: boolean;
  onToggleSidebar: () => void;
  onBack: () => void;
  onForward: () => void;
  onWorkspaceMode: (mode: WorkspaceMode) => void;
  onOpenSearch: () => void;
  onNewTask: () => void;
  onNewChat: () => void;
  onSettings: () => void;
}

type LinkedSection = Exclude<Section, "chat">;

const SECTION_ICONS: Record<LinkedSection, Icon> = {
  projects: IconProjects,
  discussion: IconDiscussion,
  memory: IconMemory,
  sites: IconSites,
  automations: IconAutomation,
  extensions: IconExtensions,
};
const MODES = [
  { mode: "coding", ModeIcon: IconCode },
  { mode: "cowork", ModeIcon: IconCowork },
] as const;
const BETA_SECTIONS: readonly LinkedSection[] = ["projects", "discussion"];
const MODULE_SECTIONS: readonly LinkedSection[] = ["memory", "sites", "automations", "extensions"];

export function Sidebar(props: SidebarProps) {
  const { t } = useI18n();
  const newTask = () => {
    props.onSection("chat");
    if (props.project) props.onNewChat();
    else props.onNewTask();
  };
  const sectionLink = (section: LinkedSection) => {
    const SectionIcon = SECTION_ICONS[section];
    const active = section === props.section;
    return (
      <button
        key={section}
        type="button"
        className={classNames("nav-item", active && "active")}
        aria-current={active ? "page" : undefined}
        onClick={() => props.onSection(section)}
      >
        <SectionIcon />
        <span className="truncate">{t(`sidebar.${section}`)}</span>
        {BETA_SECTIONS.includes(section) && <span className="beta-tag">{t("sidebar.beta")}</span>}
      </button>
    );
  };

  return (
    <aside className="sidebar">
      <div className="sidebar-top">
        <DragRegion className="sidebar-nav-controls">
          <IconButton label={t("sidebar.toggle")} onClick={() => props.onToggleSidebar()}>
            <IconSidebar />
          </IconButton>
          <IconButton label={t("sidebar.back")} disabled={!props.canBack} onClick={() => props.onBack()}>
            <IconArrowLeft />
          </IconButton>
          <IconButton label={t("sidebar.forward")} disabled={!props.canForward} onClick={() => props.onForward()}>
            <IconArrowRight />
          </IconButton>
        </DragRegion>
        <TabList className="mode-switch">
          {MODES.map(({ mode, ModeIcon }) => (
            <Tab
              key={mode}
              className="mode-pill"
              selected={mode === props.workspaceMode}
              onClick={() => props.onWorkspaceMode(mode)}
            >
              <ModeIcon size={14} />
              <span className="truncate">{t(`sidebar.${mode}`)}</span>
            </Tab>
          ))}
        </TabList>
        <nav className="sidebar-actions" aria-label="Primary">
          <button type="button" className="nav-item" onClick={newTask}>
            <IconCompose />
            <span className="truncate">{t("sidebar.newTask")}</span>
          </button>
          {BETA_SECTIONS.map(sectionLink)}
          <button type="button" className="nav-item" onClick={() => props.onOpenSearch()}>
            <IconSearch />
            <span className="truncate">{t("sidebar.search")}</span>
            <kbd className="nav-kbd">⌘K</kbd>
          </button>
        </nav>
      </div>
      <SidebarFolders {...props} />
      <div className="sidebar-modules">{MODULE_SECTIONS.map(sectionLink)}</div>
      <div className="sidebar-footer">
        <span className="brand">
          <BrandMark />
          Quorvel
        </span>
        <div className="sidebar-footer-actions">
          <UsageButton usage={props.usage} onSettings={props.onSettings} />
          <IconButton label={t("settings.title")} onClick={() => props.onSettings()}>
            <IconSettings />
          </IconButton>
        </div>
      </div>
    </aside>
  );
}

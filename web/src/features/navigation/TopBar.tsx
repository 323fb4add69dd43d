import type { UsageReport } from "../../backend/account";
import type { WorkspaceMode } from "../../backend/catalog";
import { basename } from "../../base/paths";
import { usageBadge } from "../../chat/format";
import { useI18n } from "../../i18n/I18nContext";
import { classNames } from "../../ui/classNames";
import { DragRegion } from "../../ui/DragRegion";
import { IconButton } from "../../ui/IconButton";
import { IconCompass, IconCompose, IconList, IconPanelBottom, IconPanelRight, IconSidebar } from "../../ui/icons";
import type { InspectorTab, Section } from "../../workspace/places";

interface TopBarProps {
  sidebarOpen: boolean;
  project: string | null;
  section: Section;
  workspaceMode: WorkspaceMode;
  sessionTitle: string | null;
  planOn: boolean;
  usage: UsageReport | null;
  inspectorOpen: boolean;
  inspectorTab: InspectorTab;
  busy: boolean;
  onToggleSidebar: () => void;
  onNewChat: () => void;
  onPlan: () => void;
  onToggleInspector: (tab: InspectorTab) => void;
  onSettings: () => void;
}

const PANEL_TOGGLES = [
  { tab: "source", TabIcon: IconList },
  { tab: "activity", TabIcon: IconPanelBottom },
  { tab: "artifact", TabIcon: IconPanelRight },
] as const;

export function TopBar(props: TopBarProps) {
  const { project, section, sessionTitle } = props;
  const { t, lang } = useI18n();
  const inChat = section === "chat";
  const title = inChat ? sessionTitle || basename(project ?? "") : t(`sidebar.${section}`);
  const badge = props.usage && usageBadge(props.usage, lang);
  return (
    <DragRegion as="header" className="topbar">
      <div className="topbar-left">
        {!props.sidebarOpen && (
          <IconButton label={t("sidebar.toggle")} onClick={() => props.onToggleSidebar()}>
            <IconSidebar />
          </IconButton>
        )}
        <div className="topbar-title-group">
          <span className="topbar-title truncate" title={title}>
            {title}
          </span>
          {inChat && project && sessionTitle && (
            <IconButton label={t("sidebar.newTask")} onClick={() => props.onNewChat()}>
              <IconCompose size={15} />
            </IconButton>
          )}
        </div>
        {inChat && props.workspaceMode === "cowork" && <span className="mode-badge-subtle">{t("sidebar.cowork")}</span>}
        {project && props.planOn && (
          <button
            type="button"
            className="plan-chip"
            title={t("topbar.planOn")}
            disabled={props.busy}
            onClick={() => props.onPlan()}
          >
            <IconCompass size={13} />
            <span className="truncate">{t("topbar.planOn")}</span>
          </button>
        )}
      </div>
      <div className="topbar-right">
        <button
          type="button"
          className={classNames("badge", badge?.warn && "badge-warn")}
          title={t("topbar.settings")}
          onClick={() => props.onSettings()}
        >
          <span className="truncate">
            {badge ? t("topbar.usage", { amount: badge.amount }) : t("topbar.usageUnknown")}
          </span>
          {badge?.plan && <span className="badge-plan truncate">· {badge.plan}</span>}
        </button>
        <div className="topbar-panel-icons">
          {PANEL_TOGGLES.map(({ tab, TabIcon }) => {
            const active = props.inspectorOpen && props.inspectorTab === tab;
            return (
              <IconButton
                key={tab}
                label={t(`inspector.${tab}`)}
                active={active}
                aria-pressed={active}
                onClick={() => props.onToggleInspector(tab)}
              >
                <TabIcon />
              </IconButton>
            );
          })}
        </div>
      </div>
    </DragRegion>
  );
}

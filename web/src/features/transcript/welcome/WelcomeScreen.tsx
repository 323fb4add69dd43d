import type { SessionSummary } from "../../../backend/answers";
import { coworkStarters, type WorkspaceMode } from "../../../backend/catalog";
import { basename } from "../../../base/paths";
import { useI18n } from "../../../i18n/I18nContext";
import { classNames } from "../../../ui/classNames";
import { IconFolder, IconFolderOpen, IconPlus, IconSparkle } from "../../../ui/icons";
import { ActivityHeatmap } from "./ActivityHeatmap";

const RECENT_CHIPS = 4;

const HEADINGS = {
  cowork: { title: "cowork.title", subtitle: "cowork.subtitle" },
  coding: { title: "chat.empty", subtitle: "welcome.subtitle" },
  noFolder: { title: "workspace.noProjectTitle", subtitle: "welcome.openRecent" },
} as const;

interface WelcomeScreenProps {
  workspaceMode: WorkspaceMode;
  project: string | null;
  recent: readonly string[];
  sessions: readonly SessionSummary[];
  onOpenFolder: () => void;
  onNewTask?: () => void;
  onPickRecent: (folder: string) => void;
  onUsePrompt?: (prompt: string) => void;
}

function FolderChoices({ recent, onOpenFolder, onNewTask, onPickRecent }: WelcomeScreenProps) {
  const { t } = useI18n();
  return (
    <div className="welcome-folders">
      <div className="row">
        {onNewTask && (
          <button type="button" className="btn btn-primary" onClick={() => onNewTask()}>
            <IconPlus size={14} />
            {t("welcome.createWorkspace")}
          </button>
        )}
        <button type="button" className={classNames("btn", !onNewTask && "btn-primary")} onClick={() => onOpenFolder()}>
          <IconFolderOpen size={14} />
          {t("workspace.openFolder")}
        </button>
      </div>
      {recent.length > 0 && (
        <div className="row">
          {recent.slice(0, RECENT_CHIPS).map((folder) => (
            <button
              key={folder}
              type="button"
              className="welcome-chip"
              title={folder}
              onClick={() => onPickRecent(folder)}
            >
              <IconFolder size={13} />
              <span className="truncate">{basename(folder)}</span>
            </button>
          ))}
        </div>
      )}
    </div>
  );
}

function CoworkStarters({ onUsePrompt }: { onUsePrompt: (prompt: string) => void }) {
  return (
    <div className="cowork-starters">
      {coworkStarters.map(({ title, subtitle, prompt }) => (
        <button key={title} type="button" className="cowork-card" onClick={() => onUsePrompt(prompt)}>
          <span className="cowork-card-title">
            <IconSparkle size={14} />
            {title}
          </span>
          <span className="fine">{subtitle}</span>
        </button>
      ))}
    </div>
  );
}

/** Stands in for an empty transcript, and for the conversation while no folder is open. */
export function WelcomeScreen(props: WelcomeScreenProps) {
  const { workspaceMode, project, sessions, onUsePrompt } = props;
  const { t } = useI18n();
  const cowork = workspaceMode === "cowork";
  const { title, subtitle } = HEADINGS[cowork || project ? workspaceMode : "noFolder"];
  return (
    <div className="welcome">
      <div>
        <h1 className="welcome-title">{t(title)}</h1>
        <p className="welcome-subtitle">{t(subtitle)}</p>
      </div>
      {!project && <FolderChoices {...props} />}
      {cowork && project && onUsePrompt && <CoworkStarters onUsePrompt={onUsePrompt} />}
      <div className="activity-card">
        <div className="activity-head">
          <strong>{t("welcome.activityTitle")}</strong>
          {project && <span className="fine truncate">{basename(project)}</span>}
        </div>
        <ActivityHeatmap sessions={sessions} />
      </div>
    </div>
  );
}

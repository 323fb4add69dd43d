import type { GitInfo, SessionSummary } from "../../backend/answers";
import { basename } from "../../base/paths";
import { formatRelativeTime } from "../../chat/format";
import { useI18n } from "../../i18n/I18nContext";
import { BranchPill } from "../../ui/BranchPill";
import { classNames } from "../../ui/classNames";
import { IconFolder, IconFolderOpen, IconProjects } from "../../ui/icons";
import { ModulePage } from "../../ui/ModulePage";
import { Card } from "./cards";

const SESSIONS_SHOWN = 3;

export interface ProjectsPageProps {
  project: string | null;
  /** Of the current folder, like `sessions`. */
  git: GitInfo | null;
  recent: readonly string[];
  sessions: readonly SessionSummary[];
  busy: boolean;
  onOpenFolder: () => void;
  onSelectProject: (folder: string) => void;
  onOpenSession: (session: SessionSummary) => void;
}

export function ProjectsPage(props: ProjectsPageProps) {
  const { project, recent, onOpenFolder } = props;
  const { t } = useI18n();
  const folders = [...new Set(project ? [project, ...recent] : recent)];
  const openFolderButton = (className: string) => (
    <button type="button" className={className} onClick={() => onOpenFolder()}>
      <IconFolderOpen size={15} />
      {t("workspace.openFolder")}
    </button>
  );
  return (
    <ModulePage
      icon={IconProjects}
      title={t("sidebar.projects")}
      description={t("modules.projectsDesc")}
      beta
      action={openFolderButton("btn btn-primary")}
    >
      {folders.length === 0 ? (
        <div className="module-card module-card-prompt">
          <p className="fine">{t("workspace.noProjectBody")}</p>
          {openFolderButton("btn")}
        </div>
      ) : (
        <div className="module-grid">
          {folders.map((folder) => (
            <ProjectCard key={folder} folder={folder} {...props} />
          ))}
        </div>
      )}
    </ModulePage>
  );
}

function ProjectCard(props: ProjectsPageProps & { folder: string }) {
  const { folder, project, git, sessions, busy, onSelectProject, onOpenSession } = props;
  const { t, lang } = useI18n();
  const current = folder === project;
  return (
    <Card
      icon={IconFolder}
      title={basename(folder)}
      tag={current && git?.branch && <BranchPill branch={git.branch} />}
      current={current}
      footer={
        <button
          type="button"
          className={classNames("btn", !current && "btn-primary")}
          disabled={busy}
          onClick={() => onSelectProject(folder)}
        >
          {t("modules.openProject")}
        </button>
      }
    >
      <p className="module-path" title={folder}>
        {folder}
      </p>
      {current && sessions.length > 0 && (
        <div className="module-sessions">
          {sessions.slice(0, SESSIONS_SHOWN).map((session) => (
            <button key={session.path} type="button" className="module-session" onClick={() => onOpenSession(session)}>
              <span className="truncate">{session.title || t("sessions.untitled")}</span>
              <span className="module-time">{formatRelativeTime(session.modified_ms, Date.now(), lang)}</span>
            </button>
          ))}
        </div>
      )}
    </Card>
  );
}

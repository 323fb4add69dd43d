import { useState } from "react";
import type { SessionSummary } from "../../backend/answers";
import { useI18n } from "../../i18n/I18nContext";
import { IconButton } from "../../ui/IconButton";
import { IconChevronDown, IconChevronRight, IconFolder, IconFolderOpen } from "../../ui/icons";
import type { Section } from "../../workspace/places";
import { FolderGroup } from "./FolderGroup";
import { type SessionControls, SessionList } from "./SessionList";
import type { SessionRow } from "./sessionTree";
import { useSessionRows } from "./useSessionRows";

export interface SidebarFoldersProps extends SessionControls {
  project: string | null;
  recent: readonly string[];
  /** Those of the current folder. */
  sessions: readonly SessionSummary[];
  section: Section;
  onSection: (section: Section) => void;
  onOpenFolder: () => void;
  onPickRecent: (folder: string) => void;
  onNewSessionIn: (folder: string) => void;
}

/** The sidebar's scrolling part: the folders, and the current one's newest, archived and older sessions. */
export function SidebarFolders(props: SidebarFoldersProps) {
  const { project, recent, section, onSection, onOpenFolder } = props;
  const { t } = useI18n();
  const rows = useSessionRows(props.sessions, props.archived, props.activeSession);
  const [archivedOpen, setArchivedOpen] = useState(false);
  const [fold, setFold] = useState({ project, expanded: true });
  if (fold.project !== project) setFold({ project, expanded: true });
  const folders = project && !recent.includes(project) ? [project, ...recent] : recent;

  const showChat = () => {
    setFold({ project, expanded: true });
    onSection("chat");
  };
  const clickFolder = (folder: string) => {
    if (folder === project && section === "chat") return setFold({ project, expanded: !fold.expanded });
    showChat();
    if (folder !== project) props.onPickRecent(folder);
  };
  const controls: SessionControls = {
    ...props,
    activeSession: section === "chat" ? props.activeSession : undefined,
    onOpenSession: (session) => {
      onSection("chat");
      props.onOpenSession(session);
    },
  };
  // The newest trees and the older ones are one list to the focus, which follows a row from one to the other.
  const rowsOf = (name: string) => (shown: readonly SessionRow[]) => (
    <SessionList
      name={name}
      rows={shown}
      controls={controls}
      onToggleBranches={rows.toggleBranches}
      holdRows={rows.hold}
    />
  );

  return (
    <div className="sidebar-scroll">
      <section className="side-section">
        <div className="side-section-head">
          <h2 className="side-title">{t("sidebar.folders")}</h2>
          <IconButton
            className="icon-btn-xs"
            label={t(project ? "workspace.changeFolder" : "workspace.openFolder")}
            onClick={() => onOpenFolder()}
          >
            <IconFolderOpen size={14} />
          </IconButton>
        </div>
        {folders.length === 0 ? (
          <button type="button" className="folder-row folder-btn" onClick={() => onOpenFolder()}>
            <IconFolder className="folder-icon" />
            <span className="folder-name truncate">{t("workspace.openFolder")}</span>
          </button>
        ) : (
          <ul className="folder-list">
            {folders.map((folder) => (
              <FolderGroup
                key={folder}
                folder={folder}
                rows={folder === project ? rows.newest : undefined}
                expanded={folder === project && fold.expanded}
                renderRows={rowsOf("trees")}
                onClick={() => clickFolder(folder)}
                onNewSession={() => {
                  showChat();
                  props.onNewSessionIn(folder);
                }}
              />
            ))}
          </ul>
        )}
      </section>
      {rows.archived.length > 0 && (
        <section className="side-section side-section-spaced">
          <div className="side-section-head">
            <button
              type="button"
              className="side-title side-title-btn"
              aria-expanded={archivedOpen}
              onClick={() => setArchivedOpen(!archivedOpen)}
            >
              {t("sidebar.archived", { count: rows.archived.length })}
              {archivedOpen ? <IconChevronDown size={12} /> : <IconChevronRight size={12} />}
            </button>
          </div>
          {archivedOpen && rowsOf("archived")(rows.archived)}
        </section>
      )}
      {rows.older.length > 0 && (
        <section className="side-section side-section-spaced">
          <div className="side-section-head">
            <h2 className="side-title">{t("sidebar.recentConversations")}</h2>
          </div>
          {rowsOf("trees")(rows.older)}
        </section>
      )}
    </div>
  );
}

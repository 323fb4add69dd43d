import { type ReactNode, useState } from "react";
import { basename } from "../../base/paths";
import { useI18n } from "../../i18n/I18nContext";
import { classNames } from "../../ui/classNames";
import { IconButton } from "../../ui/IconButton";
import { IconFolder, IconFolderOpen, IconPlus } from "../../ui/icons";
import type { SessionRow } from "./sessionTree";

interface FolderGroupProps {
  folder: string;
  /** Given for the current folder alone. */
  rows: readonly SessionRow[] | undefined;
  expanded: boolean;
  renderRows: (rows: readonly SessionRow[]) => ReactNode;
  onClick: () => void;
  onNewSession: () => void;
}

export function FolderGroup({ folder, rows, expanded, renderRows, onClick, onNewSession }: FolderGroupProps) {
  const { t } = useI18n();
  // A folder that is left keeps its last rows, so that it has something to fold away.
  const [shownRows, setShownRows] = useState(rows);
  if (rows && rows !== shownRows) setShownRows(rows);
  const current = rows !== undefined;
  const name = basename(folder);
  const FolderIcon = expanded ? IconFolderOpen : IconFolder;
  return (
    <li className="folder-group">
      <div className="folder-line">
        <button
          type="button"
          className={classNames("folder-row folder-btn", current && "active")}
          title={folder}
          aria-expanded={expanded}
          onClick={onClick}
        >
          <FolderIcon className={current ? "folder-icon-accent" : "folder-icon"} />
          <span className="folder-name truncate">{name}</span>
        </button>
        <IconButton
          className="icon-btn-xs folder-add"
          label={t("sidebar.newSessionIn", { folder: name })}
          onClick={onNewSession}
        >
          <IconPlus size={14} />
        </IconButton>
      </div>
      <div className={classNames("folder-sessions-wrap", expanded && "open")} inert={!expanded}>
        <div className="folder-sessions-inner">
          {shownRows?.length === 0 && <p className="side-empty">{t("workspace.noSessions")}</p>}
          {shownRows && shownRows.length > 0 && renderRows(shownRows)}
        </div>
      </div>
    </li>
  );
}

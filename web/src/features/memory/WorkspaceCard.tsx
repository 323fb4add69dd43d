import { useState } from "react";
import { formatRelativeTime } from "../../chat/format";
import { useI18n } from "../../i18n/I18nContext";
import { classNames } from "../../ui/classNames";
import { focusItem, focusPart } from "../../ui/focusPlaces";
import { IconFolderOpen } from "../../ui/icons";
import { useTwoClickConfirm } from "../../ui/useTwoClickConfirm";
import type { MemoryWorkspace } from "../../workspace/memory/memoryResult";
import { NoteList } from "./NoteList";
import type { ChangeMemory } from "./noteActions";

interface WorkspaceCardProps {
  workspace: MemoryWorkspace;
  current: boolean;
  query: string;
  onChange: ChangeMemory;
  onOpenProject: (folder: string) => void;
}

export function WorkspaceCard({ workspace, current, query, onChange, onOpenProject }: WorkspaceCardProps) {
  const { id, name, root, entries, sessions, turns, lastUsedAt } = workspace;
  const { t, lang } = useI18n();
  const [unfolded, setUnfolded] = useState(current);
  const { armed, arm } = useTwoClickConfirm();
  const forget = () => {
    if (arm(id)) void onChange("delete_workspace", { root });
  };
  return (
    <article className={classNames("module-card memory-workspace", current && "current")} {...focusItem(id)}>
      <div className="memory-workspace-head">
        <button
          type="button"
          className="memory-workspace-toggle"
          aria-expanded={unfolded}
          onClick={() => setUnfolded(!unfolded)}
        >
          <IconFolderOpen />
          <span className="truncate">{name}</span>
          {current && <span className="module-pill module-pill-ok">{t("memory.workspace.current")}</span>}
        </button>
        <div className="memory-actions">
          {!current && (
            <button type="button" className="btn btn-quiet" onClick={() => onOpenProject(root)} {...focusPart("open")}>
              {t("memory.workspace.open")}
            </button>
          )}
          <button
            type="button"
            className={classNames("btn", armed ? "btn-danger" : "btn-quiet")}
            onClick={forget}
            {...focusPart("forget")}
          >
            {t(armed ? "memory.workspace.forgetConfirm" : "memory.workspace.forget")}
          </button>
        </div>
      </div>
      <p className="module-path truncate" title={root}>
        {root}
      </p>
      <p className="memory-overview">
        {entries.find((entry) => entry.kind === "overview")?.text ?? t("memory.workspace.noOverview")}
      </p>
      <p className="memory-meta">
        {t("memory.stats.workspace", { sessions, turns, notes: entries.length })}
        {lastUsedAt > 0 &&
          ` · ${t("memory.workspace.lastUsed", { time: formatRelativeTime(lastUsedAt, Date.now(), lang) })}`}
      </p>
      {unfolded && (
        <NoteList
          entries={entries}
          place={{ scope: "workspace", root }}
          query={query}
          whenEmpty={t("memory.workspace.noNotes")}
          onChange={onChange}
        />
      )}
    </article>
  );
}

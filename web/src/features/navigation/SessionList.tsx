import { type CSSProperties, useEffect, useRef, useState } from "react";
import { flushSync } from "react-dom";
import type { SessionSummary } from "../../backend/answers";
import { formatRelativeTime } from "../../chat/format";
import { useI18n } from "../../i18n/I18nContext";
import { classNames } from "../../ui/classNames";
import { focusItem, focusList, focusPart } from "../../ui/focusPlaces";
import { GripDots, IconBranch, IconChevronDown, IconChevronRight } from "../../ui/icons";
import { useInPieces } from "../../ui/useInPieces";
import { RenameField } from "./RenameField";
import { SessionContextMenu } from "./SessionContextMenu";
import type { SessionRow } from "./sessionTree";

/** The marks and commands of saved sessions. Sets hold session paths. */
export interface SessionControls {
  runningSessions: ReadonlySet<string>;
  waitingSessions: ReadonlySet<string>;
  archived: ReadonlySet<string>;
  activeSession: string | undefined;
  onOpenSession: (session: SessionSummary) => void;
  onRenameSession: (session: SessionSummary, name: string) => void;
  onForkSession: (session: SessionSummary) => void;
  onArchiveSession: (session: SessionSummary, archived: boolean) => void;
  onDeleteSession: (session: SessionSummary) => void;
}

interface SessionListProps {
  /** Lists of one name hand the focus on to each other's rows. */
  name: string;
  rows: readonly SessionRow[];
  controls: SessionControls;
  onToggleBranches: (path: string) => void;
  /** Keeps every row in its place until the answered function is called. Must keep its identity. */
  holdRows: () => () => void;
}

/** More than the tallest sidebar shows of one list. */
const ROWS_AT_FIRST = 24;

export function SessionList({ name, rows, ...shared }: SessionListProps) {
  const shown = useInPieces(rows.length, ROWS_AT_FIRST);
  return (
    <ul className="sessions" {...focusList(name)}>
      {rows.slice(0, shown).map((row) => (
        <SessionItem key={row.session.path} row={row} {...shared} />
      ))}
    </ul>
  );
}

function SessionItem({
  row,
  controls,
  onToggleBranches,
  holdRows,
}: Omit<SessionListProps, "name" | "rows"> & { row: SessionRow }) {
  const { t, lang } = useI18n();
  const button = useRef<HTMLButtonElement>(null);
  const [menuAt, setMenuAt] = useState<{ x: number; y: number }>();
  const [renaming, setRenaming] = useState(false);
  const { session, depth, collapsed, descendants } = row;
  const title = session.title || t("sessions.untitled");
  const active = session.path === controls.activeSession;
  const foldLabel = collapsed ? t("sidebar.showBranches", { count: descendants }) : t("sidebar.hideBranches");
  const indent: CSSProperties & { "--depth": number } = { "--depth": depth };

  // A row that moved to another list would lose its menu, and the name typed so far.
  const inUse = renaming || menuAt !== undefined;
  useEffect(() => (inUse ? holdRows() : undefined), [inUse, holdRows]);

  const endRename = (name: string, byKey: boolean) => {
    if (byKey) {
      flushSync(() => setRenaming(false));
      button.current?.focus();
    } else setRenaming(false);
    if (name && name !== session.title) controls.onRenameSession(session, name);
  };

  return (
    <li className={classNames("session-item", depth > 0 && "is-branch")} style={indent} {...focusItem(session.path)}>
      {row.hasChildren && !renaming && (
        <button
          type="button"
          className="session-twist"
          title={foldLabel}
          aria-label={foldLabel}
          aria-expanded={!collapsed}
          onClick={() => onToggleBranches(session.path)}
        >
          {collapsed ? <IconChevronRight size={12} /> : <IconChevronDown size={12} />}
        </button>
      )}
      {renaming ? (
        <RenameField title={session.title} onEnd={endRename} />
      ) : (
        <button
          ref={button}
          type="button"
          className={classNames("session", active && "active")}
          {...focusPart("open")}
          title={`${title} · ${formatRelativeTime(session.modified_ms, Date.now(), lang)}`}
          aria-current={active || undefined}
          onClick={() => controls.onOpenSession(session)}
          onContextMenu={(event) => {
            event.preventDefault();
            setMenuAt({ x: event.clientX, y: event.clientY });
          }}
          onKeyDown={(event) => {
            // The engine does not turn Shift+F10 into a context-menu event.
            if (event.key !== "ContextMenu" && !(event.key === "F10" && event.shiftKey)) return;
            event.preventDefault();
            const { left, bottom } = event.currentTarget.getBoundingClientRect();
            setMenuAt({ x: left, y: bottom });
          }}
        >
          {depth > 0 && <IconBranch className="session-branch-glyph" size={12} />}
          <span className="session-title truncate">{title}</span>
          {collapsed && <span className="session-count">{descendants}</span>}
          <StatusMark path={session.path} controls={controls} />
        </button>
      )}
      {menuAt && (
        <SessionContextMenu
          {...menuAt}
          title={title}
          archived={controls.archived.has(session.path)}
          onRename={() => setRenaming(true)}
          onFork={() => controls.onForkSession(session)}
          onArchive={(archived) => controls.onArchiveSession(session, archived)}
          onDelete={() => controls.onDeleteSession(session)}
          onClose={() => setMenuAt(undefined)}
        />
      )}
    </li>
  );
}

function StatusMark({ path, controls }: { path: string; controls: SessionControls }) {
  const { t } = useI18n();
  const waiting = controls.waitingSessions.has(path);
  if (!waiting && !controls.runningSessions.has(path)) {
    return controls.archived.has(path) ? null : <GripDots className="session-grip" />;
  }
  const label = t(waiting ? "sidebar.waitingAnswer" : "sidebar.running");
  const className = classNames("session-dot", waiting && "session-dot-waiting");
  return <span className={className} role="img" title={label} aria-label={label} />;
}

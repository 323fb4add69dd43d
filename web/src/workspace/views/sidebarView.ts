import type { SessionSummary } from "../../backend/answers";
import { collapseWhiteSpace, ellipsize } from "../../base/text";
import type { FolderState } from "../Folder";
import type { AgentRuntime } from "../runtimes/AgentRuntime";
import { sameFields, sameRecords } from "../Store";
import { firstUserText } from "./conversationView";

/** The saved sessions with what their agents are doing. A field keeps its identity until its value changes. */
export interface SidebarView {
  /** Conversations whose file is not listed yet, then the listed sessions. */
  readonly sessions: readonly SessionSummary[];
  readonly runningSessions: ReadonlySet<string>;
  readonly waitingSessions: ReadonlySet<string>;
}

const PENDING_ID = "pending";
const PENDING_TITLE_LENGTH = 80;

function pendingSessions(
  runtimes: readonly AgentRuntime[],
  folder: FolderState,
  shown: readonly SessionSummary[],
): SessionSummary[] {
  const known = new Set(folder.sessions.map(({ path }) => path));
  return runtimes.flatMap(({ project, sessionFile: path, chat }) => {
    if (project !== folder.project || path === undefined || known.has(path)) return [];
    const title = ellipsize(collapseWhiteSpace(firstUserText(chat)), PENDING_TITLE_LENGTH);
    if (!title) return [];
    known.add(path);
    const same = shown.find((other) => other.id === PENDING_ID && other.path === path && other.title === title);
    return [same ?? { path, id: PENDING_ID, title, modified_ms: Date.now(), parent_path: null }];
  });
}

function sessionFiles(runtimes: readonly AgentRuntime[], previous?: ReadonlySet<string>): ReadonlySet<string> {
  const files = new Set(runtimes.flatMap(({ sessionFile }) => sessionFile ?? []));
  return previous && sameFields([...files], [...previous]) ? previous : files;
}

export function sidebarView(
  runtimes: readonly AgentRuntime[],
  folder: FolderState,
  previous?: SidebarView,
): SidebarView {
  const sessions = [...pendingSessions(runtimes, folder, previous?.sessions ?? []), ...folder.sessions];
  const waiting = runtimes.filter(({ chat }) => chat.dialogs.length > 0);
  const running = runtimes.filter(({ chat, starting }) => chat.dialogs.length === 0 && (chat.running || starting));
  return {
    sessions: previous && sameRecords(sessions, previous.sessions) ? previous.sessions : sessions,
    runningSessions: sessionFiles(running, previous?.runningSessions),
    waitingSessions: sessionFiles(waiting, previous?.waitingSessions),
  };
}

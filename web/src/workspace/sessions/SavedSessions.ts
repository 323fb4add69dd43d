import type { SessionSummary } from "../../backend/answers";
import { deleteSession, renameSession } from "../../backend/commands";
import { loadArchivedSessions, saveArchivedSessions } from "../../backend/localStore";
import { errorText } from "../../base/errors";
import type { Translate } from "../../i18n/translate";
import type { Folder } from "../Folder";
import type { ComposerInbox } from "../messages/ComposerInbox";
import type { NavHistory } from "../NavHistory";
import type { AgentRuntime } from "../runtimes/AgentRuntime";
import type { Conversations } from "../runtimes/Conversations";
import type { Runtimes } from "../runtimes/Runtimes";
import { Store } from "../Store";

interface Parts {
  runtimes: Runtimes;
  conversations: Conversations;
  folder: Folder;
  history: NavHistory;
  inbox: ComposerInbox;
  t: Translate;
}

/** What can be done to a saved session. Failures show as notices in the visible conversation. */
export class SavedSessions extends Store<{ readonly archived: ReadonlySet<string> }> {
  constructor(private readonly parts: Parts) {
    super({ archived: loadArchivedSessions() });
  }

  readonly open = async ({ path }: SessionSummary): Promise<void> => {
    const { conversations, history, inbox } = this.parts;
    const opened = conversations.openSession(path);
    inbox.focus();
    if (await opened) history.push({ section: "chat", sessionPath: path });
  };

  readonly rename = async ({ path }: SessionSummary, name: string): Promise<void> => {
    const { runtimes, folder, t } = this.parts;
    const holder = runtimes.holding(path);
    try {
      // An agent that has the file open is its one writer.
      if (holder?.healthy && !holder.starting) await holder.client.call({ type: "set_session_name", name });
      else await renameSession(path, name);
      await folder.reloadSessions();
    } catch (error) {
      runtimes.notice("error", t("session.renameFailed", { message: errorText(error) }));
    }
  };

  readonly archive = ({ path }: SessionSummary, isArchived: boolean): void => {
    const archived = new Set(this.get().archived);
    if (isArchived) archived.add(path);
    else archived.delete(path);
    this.set({ archived });
    saveArchivedSessions(archived);
  };

  readonly delete = async (session: SessionSummary): Promise<void> => {
    const { runtimes, folder, t } = this.parts;
    if (this.refusedAsBusy(session)) return;
    const holder = runtimes.holding(session.path);
    try {
      if (holder) await this.#retire(holder);
      await deleteSession(session.path);
      if (this.get().archived.has(session.path)) this.archive(session, false);
      await folder.reloadSessions();
    } catch (error) {
      runtimes.notice("error", t("session.deleteFailed", { message: errorText(error) }));
    }
  };

  /** Tells the user, and answers true, when an agent is at work in the session. */
  refusedAsBusy({ path }: SessionSummary): boolean {
    const { runtimes, t } = this.parts;
    if (!runtimes.holding(path)?.working) return false;
    runtimes.notice("error", t("session.busy"));
    return true;
  }

  #retire(runtime: AgentRuntime): Promise<void> {
    const { runtimes, conversations } = this.parts;
    if (runtime === runtimes.visible) {
      const successor = runtimes.inFolder(runtime.project).find((other) => other !== runtime && other.healthy);
      if (successor) conversations.show(successor);
      else conversations.startIn(runtime.project);
    }
    return runtimes.dispose(runtime);
  }
}

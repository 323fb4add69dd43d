import { readAgentState, readEntries } from "../../agent/responses";
import type { SessionSummary } from "../../backend/answers";
import { errorText } from "../../base/errors";
import { assistantEntriesAfter, assistantsAfter, branchEntryId, branchPath } from "../../chat/branching";
import type { Translate } from "../../i18n/translate";
import type { Folder } from "../Folder";
import type { NavHistory } from "../NavHistory";
import type { AgentRuntime } from "../runtimes/AgentRuntime";
import type { Runtimes } from "../runtimes/Runtimes";
import { conversationTitle } from "../views/conversationView";
import type { SavedSessions } from "./SavedSessions";

const POLL_ATTEMPTS = 60;
const POLL_PAUSE_MS = 100;

interface Parts {
  runtimes: Runtimes;
  sessions: SavedSessions;
  folder: Folder;
  history: NavHistory;
  t: Translate;
}

/** The agent answers "/branch" before it has switched, so the new session shows only as another file in its state. */
async function nextSessionFile(runtime: AgentRuntime, previous: string | undefined): Promise<string> {
  for (let attempt = 0; attempt < POLL_ATTEMPTS; attempt++) {
    const { sessionFile } = readAgentState(await runtime.client.call({ type: "get_state" }));
    if (sessionFile !== undefined && sessionFile !== previous) return sessionFile;
    await new Promise((resolve) => setTimeout(resolve, POLL_PAUSE_MS));
  }
  throw new Error("timeout");
}

/** Continues a conversation in a new saved session, leaving the old one as it is. */
export class Branches {
  /** Those with a branch under way. A second request meanwhile would branch the branch. */
  readonly #branching = new Set<AgentRuntime>();

  constructor(private readonly parts: Parts) {}

  /** Branches the visible conversation at the end of the turn that holds this assistant item. */
  readonly branchFrom = async (itemId: string): Promise<void> => {
    const { runtimes, folder, t } = this.parts;
    const runtime = runtimes.visible;
    if (!runtime?.healthy || runtime.starting || runtime.chat.running || this.#branching.has(runtime)) return;
    const { items } = runtime.chat;
    if (assistantsAfter(items, itemId) === null) return;
    const title = conversationTitle(runtime, folder.get().sessions);
    this.#branching.add(runtime);
    try {
      const { entries, leafId } = readEntries(await runtime.client.call({ type: "get_entries" }));
      const path = branchPath(entries, leafId);
      const point = branchEntryId(path, assistantEntriesAfter(items, itemId, path));
      if (point === null) throw new Error(t("sessions.untitled"));
      await this.#branch(runtime, `/branch ${point}`, title);
    } catch (error) {
      runtime.notice("error", t("branch.failed", { message: errorText(error) }));
    } finally {
      this.#branching.delete(runtime);
    }
  };

  /** Copies a whole saved session and opens the copy. */
  readonly fork = async (session: SessionSummary): Promise<void> => {
    const { runtimes, sessions, t } = this.parts;
    if (sessions.refusedAsBusy(session)) return;
    await sessions.open(session);
    try {
      const runtime = runtimes.holding(session.path);
      if (!runtime) throw new Error(t("sessions.untitled"));
      await this.#branch(runtime, "/branch", session.title);
    } catch (error) {
      runtimes.notice("error", t("branch.failed", { message: errorText(error) }));
    }
  };

  async #branch(runtime: AgentRuntime, command: string, title: string | null): Promise<void> {
    const { folder, history, t } = this.parts;
    runtime.requireHealthy();
    const previous = runtime.sessionFile;
    await runtime.command(command);
    const sessionPath = await nextSessionFile(runtime, previous);
    runtime.sessionFile = sessionPath;
    const name = t("branch.title", { title: title || t("sessions.untitled") });
    await runtime.client.call({ type: "set_session_name", name }).catch(() => {});
    await runtime.loadHistory();
    await runtime.refreshState();
    if (runtime.project === folder.project) await folder.reloadSessions();
    history.push({ section: "chat", sessionPath });
  }
}

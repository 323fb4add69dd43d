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

async function reportedSessionFile(runtime: AgentRuntime): Promise<string | undefined> {
  return readAgentState(await runtime.client.call({ type: "get_state" })).sessionFile;
}

/** The agent answers "/branch" before it has switched, so the new session shows only as another file in its state. */
async function nextSessionFile(runtime: AgentRuntime, previous: string | undefined): Promise<string> {
  for (let attempt = 0; attempt < POLL_ATTEMPTS; attempt++) {
    const sessionFile = await reportedSessionFile(runtime);
    if (sessionFile !== undefined && sessionFile !== previous) return sessionFile;
    await new Promise((resolve) => setTimeout(resolve, POLL_PAUSE_MS));
  }
  throw new Error("timeout");
}

/** "/branch" or "/branch ENTRY", with the entry, or null for the end; undefined for any other text. */
export function parseBranchCommand(text: string): string | null | undefined {
  const match = /^\/branch(?:\s+([\s\S]*))?$/.exec(text.trim());
  return match ? match[1] || null : undefined;
}

/**
 * Continues a conversation in a new saved session, leaving the old one as it is, and keeps each conversation on the
 * session that its agent writes: everything the window keys by the session follows it there.
 */
export class Branches {
  /**
   * Those with a branch, or a move to the session that their agent reports, under way, and its end. A second branch
   * meanwhile would branch the branch, and a message would start a run that the new session's history cuts off.
   */
  readonly #moving = new Map<AgentRuntime, Promise<void>>();

  constructor(private readonly parts: Parts) {}

  /** Settles once no branch or move of this conversation is under way. */
  async whenSettled(runtime: AgentRuntime): Promise<void> {
    for (let moving = this.#moving.get(runtime); moving; moving = this.#moving.get(runtime)) await moving;
  }

  /** Branches the visible conversation at the end of the turn that holds this assistant item. */
  readonly branchFrom = async (itemId: string): Promise<void> => {
    const { runtimes, t } = this.parts;
    const runtime = runtimes.visible;
    if (!runtime?.healthy || runtime.starting || runtime.chat.running || this.#moving.has(runtime)) return;
    const { items } = runtime.chat;
    if (assistantsAfter(items, itemId) === null) return;
    await this.#runBranch(runtime, async () => {
      const { entries, leafId } = readEntries(await runtime.client.call({ type: "get_entries" }));
      const path = branchPath(entries, leafId);
      const point = branchEntryId(path, assistantEntriesAfter(items, itemId, path));
      if (point === null) throw new Error(t("sessions.untitled"));
      return point;
    });
  };

  /**
   * "/branch" typed or picked in the composer: the same branch as a message's action makes, at `point` or at the end.
   * It waits for no run, as that action is not offered during one, nor for an answer to the agent's dialog, which the
   * new session's history would take off the screen while the agent still waits for it; the text goes back to the
   * composer, as it does whenever the agent was not given it.
   */
  async branchTyped(runtime: AgentRuntime, text: string, point: string | null): Promise<void> {
    const { t } = this.parts;
    if (runtime.busy || this.#moving.has(runtime)) {
      runtime.handBack({ text });
      runtime.notice("error", t("branch.busy"));
      return;
    }
    await this.#runBranch(
      runtime,
      async () => point,
      () => runtime.handBack({ text }),
    );
  }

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

  /**
   * The agent may move to another session by itself (a command, an extension, a compaction that starts a new file).
   * When it has, the conversation moves with it. An agent at work, or waiting for an answer, is asked again when its
   * run ends or its last dialog is answered.
   */
  async follow(runtime: AgentRuntime): Promise<void> {
    // A history loaded under a run would cut it off, and one loaded under a dialog would take it off the screen while
    // the agent waits for its answer; so a run or a dialog that began meanwhile is waited for as well.
    const settled = () => runtime.healthy && !runtime.busy && !this.#moving.has(runtime);
    if (!settled()) return;
    const sessionFile = await reportedSessionFile(runtime).catch(() => undefined);
    if (sessionFile === undefined || sessionFile === runtime.sessionFile || !settled()) return;
    // On a failure it is asked again after the next run; the conversation already shows the new session's file.
    await this.#holding(runtime, () => this.#moveTo(runtime, sessionFile).catch(() => {}));
  }

  /** Runs one branch of the visible conversation, with its failure as a notice. */
  async #runBranch(
    runtime: AgentRuntime,
    branchPoint: () => Promise<string | null>,
    undelivered?: () => void,
  ): Promise<void> {
    const { folder, t } = this.parts;
    const title = conversationTitle(runtime, folder.get().sessions);
    await this.#holding(runtime, async () => {
      try {
        const point = await branchPoint();
        await this.#branch(runtime, point === null ? "/branch" : `/branch ${point}`, title, undelivered);
      } catch (error) {
        runtime.notice("error", t("branch.failed", { message: errorText(error) }));
      }
    });
  }

  async #holding(runtime: AgentRuntime, work: () => Promise<void>): Promise<void> {
    let release = () => {};
    this.#moving.set(runtime, new Promise<void>((resolve) => (release = resolve)));
    try {
      await work();
    } finally {
      this.#moving.delete(runtime);
      release();
    }
  }

  async #branch(runtime: AgentRuntime, command: string, title: string | null, undelivered = () => {}): Promise<void> {
    const { t } = this.parts;
    const previous = runtime.sessionFile;
    try {
      runtime.requireHealthy();
      await runtime.command(command);
    } catch (error) {
      undelivered();
      throw error;
    }
    const sessionPath = await nextSessionFile(runtime, previous);
    const name = t("branch.title", { title: title || t("sessions.untitled") });
    await runtime.client.call({ type: "set_session_name", name }).catch(() => {});
    await this.#moveTo(runtime, sessionPath);
  }

  /** Shows the session that the agent now writes in place of the one it wrote before. */
  async #moveTo(runtime: AgentRuntime, sessionPath: string): Promise<void> {
    const { runtimes, folder, history } = this.parts;
    runtime.sessionFile = sessionPath;
    // The queue is the agent's, not the session's: loading the history must not hide what still waits there.
    const { queued } = runtime.chat;
    await runtime.loadHistory();
    if (queued.length > 0) {
      const texts = (kind: string) => queued.flatMap((message) => (message.kind === kind ? message.text : []));
      runtime.dispatch({
        type: "record",
        rec: { type: "queue_update", steering: texts("steer"), followUp: texts("followUp") },
      });
    }
    await runtime.refreshState();
    if (runtime.project === folder.project) await folder.reloadSessions();
    if (runtime === runtimes.visible) history.push({ section: "chat", sessionPath });
  }
}

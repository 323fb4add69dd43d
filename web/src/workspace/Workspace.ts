import type { AppInfo } from "../backend/answers";
import type { Language } from "../i18n/languages";
import { type Translate, translate } from "../i18n/translate";
import { Account } from "./Account";
import { Browser } from "./browser/Browser";
import { Folder } from "./Folder";
import { InspectorPanel } from "./InspectorPanel";
import { Layout } from "./Layout";
import { Library } from "./Library";
import { Modes } from "./Modes";
import { Memory } from "./memory/Memory";
import { AgentControls } from "./messages/AgentControls";
import { ComposerInbox } from "./messages/ComposerInbox";
import { Messages } from "./messages/Messages";
import { Queue } from "./messages/Queue";
import { NavHistory } from "./NavHistory";
import { Conversations } from "./runtimes/Conversations";
import { Runtimes } from "./runtimes/Runtimes";
import { Branches } from "./sessions/Branches";
import { SavedSessions } from "./sessions/SavedSessions";
import { SessionListPoll } from "./sessions/SessionListPoll";
import { bindShortcuts } from "./shortcuts";
import { TranscriptScroll } from "./TranscriptScroll";
import { Views } from "./views/Views";

export interface WorkspaceOptions {
  readonly info: Pick<AppInfo, "permission_mode" | "recent_projects">;
  readonly language: Language;
  readonly onLanguage: (language: Language) => void;
  /** `failure` is set when the CLI could not sign the user out. */
  readonly onSignedOut: (failure?: string) => void;
}

/**
 * Builds the parts of one signed-in screen and connects them; it has no behaviour of its own. Each part's actions are
 * bound functions that keep their identity, so they can be handed to memoised components as they are.
 *
 * Construction starts nothing. `open` does, and may be called again after its closing function has run.
 */
export class Workspace {
  readonly layout = new Layout();
  readonly inspector = new InspectorPanel();
  readonly library = new Library();
  readonly scroll = new TranscriptScroll();
  readonly inbox = new ComposerInbox(this.layout);
  readonly runtimes: Runtimes;
  readonly folder: Folder;
  readonly views: Views;
  readonly modes: Modes;
  readonly conversations: Conversations;
  readonly history: NavHistory;
  readonly messages: Messages;
  readonly queue: Queue;
  readonly agent: AgentControls;
  readonly sessions: SavedSessions;
  readonly branches: Branches;
  readonly browser: Browser;
  readonly memory: Memory;
  readonly account: Account;
  readonly #poll: SessionListPoll;

  constructor({ info, language, onLanguage, onSignedOut }: WorkspaceOptions) {
    const { layout, inspector, inbox } = this;
    const t: Translate = (key, values) => translate(modes.get().language, key, values);
    const folder = new Folder(info.recent_projects);
    const runtimes = this.#createRuntimes();
    const permissionMode = info.permission_mode ?? "ask";
    const modes: Modes = new Modes({ permissionMode, language }, { runtimes, layout, onLanguage });
    const conversations = new Conversations({ runtimes, folder, layout, inbox, t });
    const history = new NavHistory({ layout, runtimes, conversations });

    this.runtimes = runtimes;
    this.folder = folder;
    this.modes = modes;
    this.conversations = conversations;
    this.history = history;
    this.views = new Views({ runtimes, folder });
    this.sessions = new SavedSessions({ runtimes, conversations, folder, history, inbox, t });
    this.branches = new Branches({ runtimes, sessions: this.sessions, folder, history, t });
    this.messages = new Messages({ runtimes, branches: this.branches, conversations, folder, layout, modes, t });
    this.queue = new Queue({ runtimes, conversation: this.views.conversation });
    this.agent = new AgentControls(runtimes);
    this.browser = new Browser({ inspector, folder, t });
    this.memory = new Memory({ folder, layout });
    this.account = new Account({ modes, runtimes, onSignedOut });
    this.#poll = new SessionListPoll({ runtimes, folder });

    folder.subscribe(() => this.#changed());
    this.views.conversation.watch(
      ({ runtimeId }) => runtimeId,
      () => this.scroll.setAtBottom(true),
    );
    // An expanded inspector could hide the agent's question.
    this.views.conversation.watch(
      ({ dialogs }) => dialogs.length,
      (count) => count > 0 && inspector.collapse(),
    );
  }

  /** Starts the timers and listeners. The answered function ends them and every agent. */
  open(): () => void {
    this.runtimes.open();
    this.account.open();
    const closeMemory = this.memory.open();
    const unbindShortcuts = bindShortcuts(this);
    return () => {
      unbindShortcuts();
      closeMemory();
      this.account.close();
      void this.runtimes.close();
    };
  }

  #createRuntimes(): Runtimes {
    return new Runtimes({
      currentModes: () => this.modes.get(),
      streamed: () => this.views.streamed(),
      changed: () => this.#changed(),
      switched: () => {
        this.#changed();
        this.views.switched();
      },
      received: (runtime, record) => {
        if (runtime === this.runtimes.visible) this.browser.followAgent(record);
      },
      runEnded: (runtime) => {
        void this.account.refreshUsage();
        this.memory.refresh();
        this.folder.reload();
        void this.branches.follow(runtime);
      },
      compactionEnded: (runtime) => {
        void this.messages.sendPending(runtime);
        void this.branches.follow(runtime);
      },
      dialogsClosed: (runtime) => void this.branches.follow(runtime),
    });
  }

  #changed(): void {
    for (const message of this.runtimes.visible?.forComposer.splice(0) ?? []) this.inbox.add(message);
    this.#poll.update();
    this.views.changed();
  }
}

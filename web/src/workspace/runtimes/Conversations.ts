import { pickFolder } from "../../backend/commands";
import type { Translate } from "../../i18n/translate";
import type { Folder } from "../Folder";
import type { Layout } from "../Layout";
import type { ComposerInbox } from "../messages/ComposerInbox";
import type { AgentRuntime } from "./AgentRuntime";
import type { Runtimes } from "./Runtimes";

interface Parts {
  runtimes: Runtimes;
  folder: Folder;
  layout: Layout;
  inbox: ComposerInbox;
  t: Translate;
}

/** Chooses, or creates, the conversation to show for a folder or a saved session. */
export class Conversations {
  constructor(private readonly parts: Parts) {}

  show(runtime: AgentRuntime): void {
    const { runtimes, folder, layout } = this.parts;
    folder.enter(runtime.project);
    layout.showChat();
    runtimes.show(runtime);
  }

  readonly openFolder = (project: string): void => {
    const { runtimes, folder } = this.parts;
    folder.remember(project);
    const candidates = runtimes.inFolder(project);
    const found =
      candidates.find((runtime) => runtime === runtimes.visible) ??
      candidates.find(({ busy }) => busy) ??
      candidates.find(({ emptyDraft }) => emptyDraft) ??
      candidates.find(({ healthy }) => healthy);
    if (found) this.show(found);
    else this.startIn(project);
    this.parts.inbox.focus();
  };

  /** Null when the user cancels or the picker cannot be shown. */
  askForFolder(): Promise<string | null> {
    return pickFolder(this.parts.t("workspace.chooseFolderTitle")).catch(() => null);
  }

  readonly pickFolder = async (): Promise<void> => {
    const project = await this.askForFolder();
    if (project !== null) this.openFolder(project);
  };

  readonly newChat = (): void => {
    const { folder, layout } = this.parts;
    layout.showChat();
    if (folder.project !== null) this.#showDraftIn(folder.project);
  };

  readonly newSessionIn = (project: string): void => {
    this.parts.folder.remember(project);
    this.#showDraftIn(project);
  };

  /** Shows a new conversation without waiting for its agent. */
  startIn(project: string): void {
    const runtime = this.parts.runtimes.create(project);
    void runtime.start();
    this.show(runtime);
  }

  /** Shows the runtime that holds the session, else opens it in the current folder. False when there is neither. */
  async openSession(path: string): Promise<boolean> {
    const { runtimes, folder, layout } = this.parts;
    layout.showChat();
    const holder = runtimes.holding(path);
    if (holder) {
      this.show(holder);
      return true;
    }
    if (folder.project === null) return false;
    const runtime = this.#emptyDraftIn(folder.project) ?? runtimes.create(folder.project);
    const started = runtime.start(path);
    this.show(runtime);
    await started;
    return true;
  }

  /** The stopped banner's button. */
  readonly restart = (): void => {
    const runtime = this.parts.runtimes.visible;
    void runtime?.start(runtime.sessionFile);
  };

  #emptyDraftIn(project: string): AgentRuntime | undefined {
    return this.parts.runtimes.inFolder(project).find(({ emptyDraft }) => emptyDraft);
  }

  #showDraftIn(project: string): void {
    const draft = this.#emptyDraftIn(project);
    if (draft) this.show(draft);
    else this.startIn(project);
    this.parts.inbox.focus();
  }
}

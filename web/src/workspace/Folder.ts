import type { GitInfo, SessionSummary } from "../backend/answers";
import { getGitInfo, listProjectFiles, listSessions } from "../backend/commands";
import { AnswerOrder } from "./AnswerOrder";
import { Store, sameRecords } from "./Store";

export interface FolderState {
  /** The folder that the sidebar, the composer and the pages refer to. */
  readonly project: string | null;
  readonly recent: readonly string[];
  /** The folder's saved sessions, newest first. */
  readonly sessions: readonly SessionSummary[];
  readonly git: GitInfo | null;
  readonly projectFiles: readonly string[];
}

const MAX_RECENT = 12;
const NO_REPOSITORY: GitInfo = { branch: null, dirty: 0 };

/** The current folder and what is known about it. Failures of the loaders read as empty data. */
export class Folder extends Store<FolderState> {
  readonly #sessionAnswers = new AnswerOrder();
  readonly #repositoryAnswers = new AnswerOrder();

  constructor(recent: readonly string[]) {
    super({ project: null, recent, sessions: [], git: null, projectFiles: [] });
  }

  get project(): string | null {
    return this.get().project;
  }

  /** A folder that is already listed keeps its place, so the sidebar does not shuffle under the pointer. */
  remember(folder: string): void {
    const { recent } = this.get();
    if (!recent.includes(folder)) this.set({ recent: [folder, ...recent].slice(0, MAX_RECENT) });
  }

  enter(project: string): void {
    if (project === this.project) return;
    this.set({ project, sessions: [], git: null, projectFiles: [] });
    this.reload();
  }

  reload(): void {
    void this.reloadSessions();
    void this.#reloadRepository();
  }

  async reloadSessions(): Promise<void> {
    const { project } = this;
    if (project === null) return;
    const take = this.#sessionAnswers.ask();
    const sessions = await listSessions(project).catch(() => []);
    if (project === this.project && take() && !sameRecords(sessions, this.get().sessions)) this.set({ sessions });
  }

  async #reloadRepository(): Promise<void> {
    const { project } = this;
    if (project === null) return;
    const take = this.#repositoryAnswers.ask();
    const [git, projectFiles] = await Promise.all([
      getGitInfo(project).catch(() => NO_REPOSITORY),
      listProjectFiles(project).catch(() => []),
    ]);
    if (project === this.project && take()) this.set({ git, projectFiles });
  }
}

import type { Folder } from "../Folder";
import type { Runtimes } from "../runtimes/Runtimes";

const FIRST_RELOAD_MS = 300;
const INTERVAL_MS = 1_500;

/** The agent creates a session's file some time into its first run and says nothing of it, so the list is polled. */
export class SessionListPoll {
  #polling: { project: string | null; stop: () => void } | undefined;

  constructor(private readonly parts: { runtimes: Runtimes; folder: Folder }) {}

  /** Polls for exactly as long as a running conversation of the current folder is missing from its list. */
  update(): void {
    const { runtimes, folder } = this.parts;
    const { project, sessions } = folder.get();
    const wanted = runtimes
      .inFolder(project)
      .some(
        ({ chat, sessionFile }) => chat.running && sessionFile && !sessions.some(({ path }) => path === sessionFile),
      );
    if (wanted && this.#polling?.project === project) return;
    this.#polling?.stop();
    this.#polling = wanted ? { project, stop: this.#start() } : undefined;
  }

  #start(): () => void {
    const reload = () => void this.parts.folder.reloadSessions();
    const first = setTimeout(reload, FIRST_RELOAD_MS);
    const rest = setInterval(reload, INTERVAL_MS);
    return () => {
      clearTimeout(first);
      clearInterval(rest);
    };
  }
}

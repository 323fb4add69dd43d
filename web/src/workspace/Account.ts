import { getUsage, isSignedOut, signOut, type UsageReport } from "../backend/account";
import { errorText } from "../base/errors";
import type { Modes } from "./Modes";
import type { Runtimes } from "./runtimes/Runtimes";
import { Store } from "./Store";

const USAGE_REFRESH_MS = 90_000;

/** The signed-in user: the usage figures, which are null while unknown, and signing out. */
export class Account extends Store<{ readonly usage: UsageReport | null }> {
  #timer: ReturnType<typeof setInterval> | undefined;

  constructor(private readonly parts: { modes: Modes; runtimes: Runtimes; onSignedOut: (failure?: string) => void }) {
    super({ usage: null });
  }

  open(): void {
    this.#timer = setInterval(() => void this.refreshUsage(), USAGE_REFRESH_MS);
    void this.refreshUsage();
  }

  close(): void {
    clearInterval(this.#timer);
    this.#timer = undefined;
  }

  async refreshUsage(): Promise<void> {
    const answer = await getUsage(this.parts.modes.get().language).catch(() => null);
    // A late answer must not throw out a user who has signed in again meanwhile.
    if (this.#timer === undefined) return;
    if (answer && isSignedOut(answer)) this.parts.onSignedOut();
    else this.set({ usage: answer && !("error" in answer) ? answer : null });
  }

  readonly signOut = async (): Promise<void> => {
    const { runtimes, modes, onSignedOut } = this.parts;
    await runtimes.close();
    onSignedOut(await signOut(modes.get().language).then(() => undefined, errorText));
  };
}

import { checkForUpdate, installUpdate, onUpdateProgress } from "../../backend/updates";
import { shortenError } from "../../base/errors";
import { Store } from "../Store";
import { progressToState, toUpdateState, type UpdateState, updateVersionOf } from "./updateState";

interface UpdateStatus {
  readonly state: UpdateState;
  /** The user chose Later. */
  readonly dismissed: boolean;
}

/** What the banner and the settings are given. */
export type UpdateFlow = UpdateStatus & Pick<Updater, "check" | "install" | "dismiss">;

/** Checks for updates and installs them, one thing at a time: a request that comes meanwhile is dropped. */
export class Updater extends Store<UpdateStatus> {
  #busy = false;

  constructor() {
    super({ state: { phase: "idle" }, dismissed: false });
  }

  /** A silent check shows nothing but what it finds. */
  readonly check = (silent = false): Promise<void> =>
    this.#alone(async () => {
      const known = updateVersionOf(this.get().state);
      if (!silent) this.set({ state: { phase: "checking" } });
      try {
        const state = toUpdateState(await checkForUpdate());
        const isNews = state.phase === "available" && state.version !== known;
        this.set({ state, dismissed: this.get().dismissed && !isNews });
      } catch (error) {
        if (silent) return;
        this.set({ state: { phase: "error", during: "check", message: shortenError(error), version: null } });
      }
    });

  /** On success the application restarts. */
  readonly install = (): Promise<void> =>
    this.#alone(async () => {
      const version = updateVersionOf(this.get().state);
      if (version === null) return;
      this.set({ state: { phase: "downloading", version, percent: null }, dismissed: false });
      let unlisten: (() => void) | undefined;
      try {
        unlisten = await onUpdateProgress((progress) => this.set({ state: progressToState(version, progress) }));
        await installUpdate();
      } catch (error) {
        this.set({ state: { phase: "error", during: "install", message: shortenError(error), version } });
      }
      unlisten?.();
    });

  readonly dismiss = (): void => this.set({ dismissed: true });

  async #alone(work: () => Promise<void>): Promise<void> {
    if (this.#busy) return;
    this.#busy = true;
    await work();
    this.#busy = false;
  }
}

import type { Unlisten } from "../backend/bridge";
import { cancelLogin, type LoginEvent, startLogin } from "../backend/children";
import { openInSystemBrowser } from "../backend/commands";
import { errorText } from "../base/errors";
import { asText } from "../base/read";
import { Store } from "./Store";

export type SignInState =
  | { readonly step: "idle" | "starting" }
  /** `code` is for the user to compare with the one on the page at `url`. */
  | { readonly step: "waiting"; readonly code: string; readonly url: string }
  /** `message` is empty when the sign-in child gave no reason. */
  | { readonly step: "error"; readonly message: string };

interface Attempt {
  unlisten?: Unlisten;
}

/** The generation of each attempt. It outlives the screen, as an abandoned child's last words may. */
let loginAttemptCounter = 0;

/** The CLI's device-code sign-in. */
export class SignIn extends Store<{ readonly state: SignInState }> {
  /** The unfinished attempt. Whatever any other one still says is ignored. */
  #attempt: Attempt | undefined;

  constructor() {
    super({ state: { step: "idle" } });
  }

  /** Replaces an attempt that is under way. */
  async begin(language: string, onDone: () => void): Promise<void> {
    this.#finish({ step: "starting" });
    const attempt: Attempt = {};
    this.#attempt = attempt;
    try {
      attempt.unlisten = await startLogin(++loginAttemptCounter, language, (event) => {
        if (this.#attempt === attempt) this.#receive(event, onDone);
      });
      if (this.#attempt !== attempt) attempt.unlisten();
    } catch (error) {
      if (this.#attempt === attempt) this.#finish({ step: "error", message: errorText(error) });
    }
  }

  readonly openPage = (): void => {
    const { state } = this.get();
    if (state.step === "waiting") openInSystemBrowser(state.url);
  };

  /** Ends the sign-in child of an unfinished attempt. */
  readonly cancel = async (): Promise<void> => {
    if (!this.#attempt) return;
    this.#finish(this.get().state);
    // No new attempt is offered until this is through: the cancel would end that one's child.
    await cancelLogin().catch(() => {});
    this.set({ state: { step: "idle" } });
  };

  #receive({ event, user_code, url, reason, message }: LoginEvent, onDone: () => void): void {
    if (event === "code") {
      this.set({ state: { step: "waiting", code: asText(user_code), url: asText(url) } });
      this.openPage();
    } else if (event === "done") {
      this.#finish(this.get().state);
      onDone();
    } else if (event === "error" && reason === "cancelled") {
      this.#finish({ step: "idle" });
    } else {
      this.#finish({ step: "error", message: event === "error" ? asText(message) : "" });
    }
  }

  #finish(state: SignInState): void {
    this.#attempt?.unlisten?.();
    this.#attempt = undefined;
    this.set({ state });
  }
}

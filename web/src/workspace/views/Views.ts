import type { ChatState } from "../../chat/state";
import type { Folder } from "../Folder";
import type { Runtimes } from "../runtimes/Runtimes";
import { Store } from "../Store";
import { type ConversationView, conversationView, NO_CHAT } from "./conversationView";
import { type SidebarView, sidebarView } from "./sidebarView";

/** A store whose state is worked out from something else. */
class Derived<State extends object> extends Store<State> {
  constructor(private readonly derive: (previous?: State) => State) {
    super(derive());
  }

  refresh(): void {
    this.set(this.derive(this.get()));
  }
}

/**
 * What the screen sees of the runtimes. These change in place, thousands of times a second while agents stream; the
 * views are immutable and follow them at most once a frame.
 */
export class Views {
  /** The only store that a streamed delta reaches. */
  readonly transcript: Derived<Pick<ChatState, "items">>;
  readonly conversation: Derived<ConversationView>;
  readonly sidebar: Derived<SidebarView>;

  #frame: number | undefined;
  #onlyStreamed = true;

  constructor({ runtimes, folder }: { runtimes: Runtimes; folder: Folder }) {
    this.transcript = new Derived(() => ({ items: (runtimes.visible?.chat ?? NO_CHAT).items }));
    this.conversation = new Derived((previous) => conversationView(runtimes.visible, folder.get().sessions, previous));
    this.sidebar = new Derived((previous) => sidebarView(runtimes.all, folder.get(), previous));
  }

  /** The transcript follows in the next frame. */
  streamed(): void {
    this.#frame ??= requestAnimationFrame(() => this.#publish());
  }

  /** All views follow in the next frame. */
  changed(): void {
    this.#onlyStreamed = false;
    this.streamed();
  }

  /** All views follow now: a click on what the screen shows must never reach another conversation. */
  switched(): void {
    this.#onlyStreamed = false;
    this.#publish();
  }

  #publish(): void {
    if (this.#frame !== undefined) cancelAnimationFrame(this.#frame);
    const onlyStreamed = this.#onlyStreamed;
    this.#frame = undefined;
    this.#onlyStreamed = true;
    this.transcript.refresh();
    if (onlyStreamed) return;
    this.conversation.refresh();
    this.sidebar.refresh();
  }
}

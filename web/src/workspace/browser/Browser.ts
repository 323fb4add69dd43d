import { previewFile } from "../../backend/commands";
import { errorText } from "../../base/errors";
import type { JsonObject } from "../../base/read";
import type { TranslationKey } from "../../i18n/keys";
import type { Translate } from "../../i18n/translate";
import type { Folder } from "../Folder";
import type { InspectorPanel } from "../InspectorPanel";
import { Store } from "../Store";
import { type RefusalReason, resolveAddress } from "./address";
import {
  type BrowserHistory,
  browserBack,
  browserForward,
  currentBrowserEntry,
  EMPTY_BROWSER_HISTORY,
  pushBrowserEntry,
} from "./browserHistory";
import { browserOpenTarget } from "./browserOpenTarget";

export interface BrowserState {
  readonly nav: BrowserHistory;
  /** A project file is being prepared. */
  readonly busy: boolean;
  readonly error: string | null;
}

const REFUSALS: Partial<Record<RefusalReason, TranslationKey>> = {
  app: "browser.refusedApp",
  scheme: "browser.refusedScheme",
};

/** The in-app browser's pages. They are shared by all conversations and outlive the panel. */
export class Browser extends Store<BrowserState> {
  constructor(private readonly parts: { inspector: InspectorPanel; folder: Folder; t: Translate }) {
    super({ nav: EMPTY_BROWSER_HISTORY, busy: false, error: null });
  }

  readonly navigate = async (address: string): Promise<void> => {
    const result = resolveAddress(address, window.location.origin);
    if (result.kind === "file") return this.openFile(result.path);
    this.parts.inspector.openOn("browser");
    if (result.kind === "refused") {
      this.set({ error: this.parts.t(REFUSALS[result.reason] ?? "browser.refusedOther") });
    } else {
      this.set({ error: null, nav: pushBrowserEntry(this.get().nav, { url: result.url, label: address.trim() }) });
    }
  };

  readonly openFile = async (path: string): Promise<void> => {
    this.parts.inspector.openOn("browser");
    this.set({ busy: true, error: null });
    const link = await this.#serve(path);
    const { nav } = this.get();
    this.set({ busy: false, nav: link ? pushBrowserEntry(nav, { url: link.url, label: path, file: link.path }) : nav });
  };

  readonly back = () => this.#revisit(browserBack(this.get().nav));
  readonly forward = () => this.#revisit(browserForward(this.get().nav));

  /** Shows the page that a record of the visible agent asks for, if it asks for one. */
  followAgent(record: JsonObject): void {
    const target = browserOpenTarget(record);
    if (target) void ("path" in target ? this.openFile(target.path) : this.navigate(target.url));
  }

  async #revisit(target: BrowserHistory): Promise<void> {
    this.set({ error: null });
    const entry = currentBrowserEntry(target);
    if (entry?.file === undefined) return this.set({ nav: target });
    const link = await this.#serve(entry.file);
    if (link) this.set({ nav: { ...target, entries: target.entries.with(target.index, { ...entry, url: link.url }) } });
  }

  async #serve(path: string) {
    try {
      return await previewFile(path, this.parts.folder.project);
    } catch (error) {
      this.set({ error: this.parts.t("browser.fileFailed", { message: errorText(error) }) });
      return undefined;
    }
  }
}

import type { Section, SettingsTab } from "./places";
import { Store } from "./Store";

export interface LayoutState {
  readonly section: Section;
  readonly sidebarOpen: boolean;
  readonly settingsOpen: boolean;
  /** The tab last asked for; none means the settings' own default. */
  readonly settingsTab: SettingsTab | undefined;
  readonly searchOpen: boolean;
  readonly newTaskOpen: boolean;
}

/** Which section, side panel and overlays are shown. */
export class Layout extends Store<LayoutState> {
  constructor() {
    super({
      section: "chat",
      sidebarOpen: true,
      settingsOpen: false,
      settingsTab: undefined,
      searchOpen: false,
      newTaskOpen: false,
    });
  }

  /** Leaves no trace in the history; `NavHistory.selectSection` does. */
  readonly showSection = (section: Section) => this.set({ section });
  readonly showChat = () => this.showSection("chat");

  readonly toggleSidebar = () => this.set({ sidebarOpen: !this.get().sidebarOpen });

  readonly openSettings = () => this.set({ settingsOpen: true, settingsTab: undefined });
  readonly openSettingsOn = (settingsTab: SettingsTab) => this.set({ settingsOpen: true, settingsTab });
  readonly toggleSettings = () => this.set({ settingsOpen: !this.get().settingsOpen });
  readonly closeSettings = () => this.set({ settingsOpen: false });

  readonly openSearch = () => this.set({ searchOpen: true });
  /** The settings lie above the palette, which would take the focus unseen; so they make way. */
  readonly toggleSearch = () => {
    const { searchOpen, settingsOpen } = this.get();
    this.set({ searchOpen: settingsOpen || !searchOpen, settingsOpen: false });
  };
  readonly closeSearch = () => this.set({ searchOpen: false });

  readonly openNewTask = () => this.set({ newTaskOpen: true });
  readonly closeNewTask = () => this.set({ newTaskOpen: false });
}

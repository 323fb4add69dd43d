import type { PermissionMode } from "../backend/answers";
import type { WorkspaceMode } from "../backend/catalog";
import { setPrefs } from "../backend/commands";
import { loadWorkspaceMode, saveWorkspaceMode } from "../backend/localStore";
import type { Language } from "../i18n/languages";
import type { Layout } from "./Layout";
import type { Runtimes } from "./runtimes/Runtimes";
import { Store } from "./Store";

export interface ModesState {
  readonly permissionMode: PermissionMode;
  readonly workspaceMode: WorkspaceMode;
  readonly language: Language;
}

/** The choices that hold for every conversation of the window. */
export class Modes extends Store<ModesState> {
  constructor(
    initial: Omit<ModesState, "workspaceMode">,
    private readonly parts: { runtimes: Runtimes; layout: Layout; onLanguage: (language: Language) => void },
  ) {
    super({ ...initial, workspaceMode: loadWorkspaceMode() });
  }

  /** Never saved: a permissive mode ends with the window. Runtimes that are starting catch up by themselves. */
  readonly setPermissionMode = async (permissionMode: PermissionMode): Promise<void> => {
    this.set({ permissionMode });
    const listening = this.parts.runtimes.all.filter(({ healthy, starting }) => healthy && !starting);
    await Promise.all(listening.map((runtime) => runtime.tellPermissionMode(permissionMode)));
  };

  readonly setWorkspaceMode = (workspaceMode: WorkspaceMode): void => {
    this.set({ workspaceMode });
    saveWorkspaceMode(workspaceMode);
    this.parts.layout.showChat();
  };

  readonly changeLanguage = async (language: Language): Promise<void> => {
    this.parts.onLanguage(language);
    this.set({ language });
    await setPrefs({ language }).catch(() => {});
    await this.parts.runtimes.restartIdle();
  };
}

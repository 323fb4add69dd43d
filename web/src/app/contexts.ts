import { type Context, createContext, useContext } from "react";
import type { AppInfo } from "../backend/answers";
import type { Theme, UiPrefs } from "../backend/localStore";
import type { UpdateFlow } from "../workspace/update/Updater";
import type { Workspace } from "../workspace/Workspace";

/** What the application root keeps for all screens. */
export interface RootInputs {
  readonly info: AppInfo;
  readonly updater: UpdateFlow;
  readonly theme: Theme;
  readonly uiPrefs: UiPrefs;
  readonly onTheme: (theme: Theme) => void;
  /** Changes only the given fields. */
  readonly onUiPrefs: (changes: Partial<UiPrefs>) => void;
}

export const RootInputsContext = createContext<RootInputs | null>(null);
export const WorkspaceContext = createContext<Workspace | null>(null);

function useProvided<Value>(context: Context<Value | null>): Value {
  const value = useContext(context);
  if (value === null) throw new Error("used outside the workspace screen");
  return value;
}

export function useRootInputs(): RootInputs {
  return useProvided(RootInputsContext);
}

/** The same object for as long as the screen is shown; its parts are watched with `useStore`. */
export function useWorkspace(): Workspace {
  return useProvided(WorkspaceContext);
}

import { cliExtensions, nativeTools } from "../../../backend/catalog";
import { containsQuery } from "../../../base/text";
import type { TranslationKey } from "../../../i18n/keys";
import type { Translate } from "../../../i18n/translate";
import type { ComposerProps } from "../composerProps";
import type { SlashEntry } from "../slash/slashEntries";
import type { FlyoutName } from "./usePopovers";

const MAX_FILES = 20;
const MAX_TASKS = 15;

export interface FlyoutSources
  extends Pick<ComposerProps, "projectFiles" | "sessions" | "commands" | "onOpenSection" | "onOpenSession"> {
  slashEntries: readonly SlashEntry[];
  onAddReference: (path: string) => void;
  onSetText: (text: string) => void;
}

interface FlyoutContent {
  readonly placeholder: TranslationKey;
  readonly entries: readonly { name: string; description?: string; choose: () => void }[];
  readonly emptyText?: TranslationKey;
  /** The label of the last row, which leads to the extensions page. */
  readonly manage?: TranslationKey;
}

/** What a flyout of the plus menu lists for a search text. */
export function flyoutContent(flyout: FlyoutName, filter: string, from: FlyoutSources, t: Translate): FlyoutContent {
  switch (flyout) {
    case "files":
      return {
        placeholder: "plus.searchFiles",
        emptyText: "search.empty",
        entries: from.projectFiles
          .filter((path) => containsQuery(filter, path))
          .slice(0, MAX_FILES)
          .map((path) => ({ name: path, choose: () => from.onAddReference(path) })),
      };
    case "tasks":
      return {
        placeholder: "plus.searchTasks",
        emptyText: "workspace.noSessions",
        entries: from.sessions
          .filter(({ title }) => containsQuery(filter, title))
          .slice(0, MAX_TASKS)
          .map((session) => ({
            name: session.title || t("sessions.untitled"),
            choose: () => from.onOpenSession(session),
          })),
      };
    case "plugins":
      return {
        placeholder: "plus.searchPlugins",
        manage: "plus.managePlugins",
        entries: [...nativeTools, ...cliExtensions]
          .filter(({ name, desc }) => containsQuery(filter, name, desc))
          .map(({ name, desc }) => ({ name, description: desc, choose: () => from.onOpenSection("extensions") })),
      };
    case "skills": {
      const builtIn = from.slashEntries.map(({ label, description }) => ({ name: label.slice(1), description }));
      return {
        placeholder: "plus.searchSkills",
        manage: "plus.manageSkills",
        entries: (from.commands.length > 0 ? from.commands : builtIn)
          .filter(({ name, description = "" }) => containsQuery(filter, name, description))
          .map(({ name, description }) => ({ name, description, choose: () => from.onSetText(`/${name} `) })),
      };
    }
  }
}

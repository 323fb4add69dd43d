import { useId, useState } from "react";
import { loadSlashRecent, SLASH_RECENT_LIMIT, saveSlashRecent } from "../../../backend/localStore";
import { useEscape } from "../../../ui/useDismiss";
import {
  entriesOfTab,
  filterSlashEntries,
  SLASH_TABS,
  type SlashEntry,
  type SlashTab,
  slashQuery,
} from "./slashEntries";

export interface SlashMenuState {
  /** The element id of the list. */
  readonly listId: string;
  /** Undefined while there is a query, which searches all tabs. */
  readonly tab: SlashTab | undefined;
  readonly entries: readonly SlashEntry[];
  readonly active: number;
  readonly selectTab: (tab: SlashTab) => void;
  /** Left and Right select the neighbouring tab while the tabs are shown. Answers whether the key did. */
  readonly walkTabs: (key: string) => boolean;
  /** Wraps around at both ends. */
  readonly highlight: (index: number) => void;
  readonly pick: (index: number) => void;
}

/** The element id of an entry. */
export function slashEntryId(menu: SlashMenuState, index: number): string {
  return `${menu.listId}-${index}`;
}

/** The menu that the field's text calls up; undefined while it is not shown. */
export function useSlashMenu(
  text: string,
  allEntries: readonly SlashEntry[],
  disabled: boolean,
  onPick: (entry: SlashEntry) => void,
): SlashMenuState | undefined {
  const listId = useId();
  const [tab, setTab] = useState<SlashTab>("commands");
  const [hidden, setHidden] = useState(false);
  const [highlighted, setHighlighted] = useState(0);
  const [recentIds, setRecentIds] = useState(loadSlashRecent);

  const query = slashQuery(text);
  const [previousQuery, setPreviousQuery] = useState(query);
  if (query !== previousQuery) {
    setPreviousQuery(query);
    setHighlighted(0);
    if (query === undefined) setHidden(false);
  }

  const shown = query !== undefined && !hidden && !disabled;
  useEscape(() => setHidden(true), shown);
  if (!shown) return undefined;

  const entries = query ? filterSlashEntries(allEntries, query) : entriesOfTab(allEntries, tab, recentIds);
  const selectTab = (chosen: SlashTab) => {
    setTab(chosen);
    setHighlighted(0);
  };
  return {
    listId,
    tab: query ? undefined : tab,
    entries,
    // The list shrinks under the highlight when another conversation, with fewer commands, comes into view.
    active: highlighted < entries.length ? highlighted : 0,
    selectTab,
    walkTabs(key) {
      if (query || (key !== "ArrowLeft" && key !== "ArrowRight")) return false;
      const next = SLASH_TABS.indexOf(tab) + (key === "ArrowLeft" ? -1 : 1);
      selectTab(SLASH_TABS.at(next % SLASH_TABS.length) ?? tab);
      return true;
    },
    highlight: (index) => setHighlighted((index + entries.length) % entries.length),
    pick(index) {
      const entry = entries[index];
      if (!entry) return;
      const ids = [entry.id, ...recentIds.filter((id) => id !== entry.id)].slice(0, SLASH_RECENT_LIMIT);
      setRecentIds(ids);
      saveSlashRecent(ids);
      onPick(entry);
    },
  };
}

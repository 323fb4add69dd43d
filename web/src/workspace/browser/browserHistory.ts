export interface BrowserEntry {
  readonly url: string;
  /** What the address field shows: the address as typed, or the file's path. */
  readonly label: string;
  /** A project file, served anew on every revisit: the preview server may have moved to another folder meanwhile. */
  readonly file?: string;
}

export interface BrowserHistory {
  readonly entries: readonly BrowserEntry[];
  /** -1 while there are no entries. */
  readonly index: number;
}

const MAX_ENTRIES = 50;

export const EMPTY_BROWSER_HISTORY: BrowserHistory = { entries: [], index: -1 };

export function currentBrowserEntry(history: BrowserHistory): BrowserEntry | undefined {
  return history.entries[history.index];
}

/** Drops the forward entries. An entry for the current address replaces the current one. */
export function pushBrowserEntry(history: BrowserHistory, entry: BrowserEntry): BrowserHistory {
  const kept = currentBrowserEntry(history)?.url === entry.url ? history.index : history.index + 1;
  const entries = [...history.entries.slice(0, kept), entry].slice(-MAX_ENTRIES);
  return { entries, index: entries.length - 1 };
}

export function canBrowserBack(history: BrowserHistory): boolean {
  return history.index > 0;
}

export function canBrowserForward(history: BrowserHistory): boolean {
  return history.index < history.entries.length - 1;
}

export function browserBack(history: BrowserHistory): BrowserHistory {
  return canBrowserBack(history) ? { ...history, index: history.index - 1 } : history;
}

export function browserForward(history: BrowserHistory): BrowserHistory {
  return canBrowserForward(history) ? { ...history, index: history.index + 1 } : history;
}

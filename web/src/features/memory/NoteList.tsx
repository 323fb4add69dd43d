import { useI18n } from "../../i18n/I18nContext";
import { focusList } from "../../ui/focusPlaces";
import { memoryMatches, sortMemoryEntries } from "../../workspace/memory/memoryEntries";
import type { MemoryEntry } from "../../workspace/memory/memoryResult";
import { NoteRow } from "./NoteRow";
import type { ChangeMemory, NotePlace } from "./noteActions";

interface NoteListProps {
  entries: readonly MemoryEntry[];
  place: NotePlace;
  query: string;
  /** Shown when there are no notes and nothing is searched for. */
  whenEmpty: string;
  onChange: ChangeMemory;
}

export function NoteList({ entries, place, query, whenEmpty, onChange }: NoteListProps) {
  const { t } = useI18n();
  const shown = sortMemoryEntries(entries).filter((entry) => memoryMatches(entry, query));
  if (shown.length === 0) return <p className="module-empty">{query ? t("memory.noResults") : whenEmpty}</p>;
  return (
    <ul className="memory-list" {...focusList(`notes ${place.scope} ${place.root ?? ""}`)}>
      {shown.map((entry) => (
        <NoteRow key={entry.id} entry={entry} place={place} onChange={onChange} />
      ))}
    </ul>
  );
}

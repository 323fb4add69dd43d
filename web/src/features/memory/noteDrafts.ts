import { useState } from "react";
import type { MemoryKind } from "../../workspace/memory/memoryResult";
import type { NotePlace } from "./noteActions";

/** What is typed into one add form and not yet added. */
export interface NoteDraft {
  text: string;
  kind: MemoryKind;
}

export interface NoteDrafts {
  draftOf: (place: NotePlace) => NoteDraft;
  changeDraft: (place: NotePlace, change: (draft: NoteDraft) => NoteDraft) => void;
}

const EMPTY_DRAFT: NoteDraft = { text: "", kind: "note" };

/**
 * The drafts of the page's add forms: one for global memory and one for each workspace. A draft waits while another
 * tab is shown, and is never offered to another memory, where it would be added by mistake.
 */
export function useNoteDrafts(): NoteDrafts {
  const [drafts, setDrafts] = useState<ReadonlyMap<string, NoteDraft>>(new Map());
  return {
    draftOf: (place) => drafts.get(draftKey(place)) ?? EMPTY_DRAFT,
    changeDraft: (place, change) =>
      setDrafts((all) => {
        const key = draftKey(place);
        return new Map(all).set(key, change(all.get(key) ?? EMPTY_DRAFT));
      }),
  };
}

/** Global notes name the current workspace's root too, but there is one global memory whatever it is. */
export function draftKey({ scope, root }: NotePlace): string {
  return scope === "global" ? scope : `${scope}:${root}`;
}

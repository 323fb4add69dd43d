import { useState } from "react";
import type { JsonObject } from "../../base/read";
import type { MemoryVerb } from "../../workspace/memory/Memory";

/** Where a note is kept. Global notes name the current workspace's root too. */
export interface NotePlace {
  scope: "workspace" | "global";
  root: string;
}

/** Sends one change, shows its failure on the page, and answers whether it succeeded. Never rejects. */
export type ChangeMemory = (verb: MemoryVerb, payload: JsonObject) => Promise<boolean>;

/** Lets one change run at a time, so that a second click on a slow CLI does not add a note twice. */
export function useSingleChange(change: ChangeMemory): [running: boolean, change: ChangeMemory] {
  const [running, setRunning] = useState(false);
  return [
    running,
    async (verb, payload) => {
      if (running) return false;
      setRunning(true);
      const succeeded = await change(verb, payload);
      setRunning(false);
      return succeeded;
    },
  ];
}

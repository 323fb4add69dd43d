import { useCallback } from "react";
import { useExpiring } from "./useExpiring";

/** How long every copy button and toast shows its outcome, in milliseconds. */
export const COPY_CONFIRMATION_TIME = 1600;

/** `copied` is true for a moment after a text has reached the clipboard. A failure changes nothing. */
export function useCopy(): { copied: boolean; copy: (text: string) => Promise<void> } {
  const [copied = false, setCopied] = useExpiring<true>(COPY_CONFIRMATION_TIME);
  const copy = useCallback(
    async (text: string) => {
      try {
        await navigator.clipboard.writeText(text);
        setCopied(true);
      } catch {
        // The missing confirmation is all the user needs to see.
      }
    },
    [setCopied],
  );
  return { copied, copy };
}

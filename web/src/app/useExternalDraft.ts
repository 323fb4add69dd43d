import { useEffect } from "react";
import type { ComposerInbox, ExternalDraft } from "../workspace/messages/ComposerInbox";
import { useStore } from "./useStore";

/**
 * The composer's `externalDraft`, for the component that renders the composer. A child's effects run before its
 * parent's, so the composer has appended the draft by the time it is withdrawn here.
 */
export function useExternalDraft(inbox: ComposerInbox): ExternalDraft | null {
  const { externalDraft } = useStore(inbox);
  useEffect(() => {
    if (externalDraft) inbox.taken(externalDraft);
  }, [inbox, externalDraft]);
  return externalDraft;
}

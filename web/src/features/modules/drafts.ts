import type { Automation, Site, WorkspaceMode } from "../../backend/catalog";
import { cutText } from "../../base/text";

const DESCRIPTION_LENGTH = 120;

export interface SiteDraft {
  name: string;
  address: string;
}

export interface AutomationDraft {
  formShown: boolean;
  name: string;
  prompt: string;
  mode: WorkspaceMode;
}

/** A form's fields, held above its page so that they outlast a visit to another one. */
export interface DraftProps<Draft> {
  draft: Draft;
  onDraft: (draft: Draft) => void;
}

export const EMPTY_SITE_DRAFT: SiteDraft = { name: "", address: "" };
export const EMPTY_AUTOMATION_DRAFT: AutomationDraft = { formShown: false, name: "", prompt: "", mode: "coding" };

/** Undefined while the address is blank. */
export function siteFromDraft(draft: SiteDraft, now: number): Site | undefined {
  const address = draft.address.trim();
  if (!address) return undefined;
  const url = /^https?:\/\//i.test(address) ? address : `http://${address}`;
  return { id: `site-${now}`, name: draft.name.trim() || url.replace(/^https?:\/\//, ""), url, kind: "Custom" };
}

/** Undefined while the name or the prompt is blank. */
export function automationFromDraft(draft: AutomationDraft, now: number): Automation | undefined {
  const name = draft.name.trim();
  const prompt = draft.prompt.trim();
  if (!name || !prompt) return undefined;
  return { id: `auto-${now}`, name, description: cutText(prompt, DESCRIPTION_LENGTH), prompt, mode: draft.mode };
}

// What the composer and the settings offer for the permission mode and the thinking effort.
import { readOneOf } from "../base/read";
import type { Translate } from "../i18n/translate";

/** In the order they are offered. `summary` is the key of the one-line form of `title` and `description`. */
export const PERMISSION_MODES = [
  { mode: "ask", summary: "topbar.perm.ask", title: "perm.askTitle", description: "perm.askDesc" },
  { mode: "accept-edits", summary: "topbar.perm.edits", title: "perm.editsTitle", description: "perm.editsDesc" },
  { mode: "auto", summary: "topbar.perm.auto", title: "perm.autoTitle", description: "perm.autoDesc" },
] as const;

export const DEFAULT_THINKING_LEVELS: readonly string[] = ["off", "low", "medium", "high", "xhigh"];

const LABELLED_LEVELS = ["off", "minimal", "low", "medium", "high", "xhigh", "max"] as const;

/** The levels the agent reported, or the usual ones when it reported none. */
export function offeredThinkingLevels(reported: readonly string[]): readonly string[] {
  return reported.length > 0 ? reported : DEFAULT_THINKING_LEVELS;
}

/** A level that has no label shows its own name. */
export function thinkingLevelLabel(level: string, t: Translate): string {
  const known = readOneOf(level, LABELLED_LEVELS);
  return known ? t(`thinking.${known}`) : level;
}

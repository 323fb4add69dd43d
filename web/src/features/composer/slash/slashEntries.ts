import type { AgentCommandInfo } from "../../../agent/responses";
import { SLASH_RECENT_LIMIT } from "../../../backend/localStore";
import { containsQuery } from "../../../base/text";
import type { Translate } from "../../../i18n/translate";
import { PERMISSION_MODES } from "../../../workspace/agentChoices";

export const SLASH_TABS = ["recent", "modes", "skills", "commands"] as const;
export type SlashTab = (typeof SLASH_TABS)[number];

const BUILTIN_SLASH_COMMANDS = [
  "plan",
  "permissions",
  "usage",
  "language",
  "byok",
  "subagent",
  "branch",
  "help",
] as const;

export interface SlashEntry {
  readonly id: string;
  readonly category: Exclude<SlashTab, "recent">;
  readonly label: string;
  /** What is sent when the entry is picked. */
  readonly insert: string;
  readonly description: string;
}

function entry(id: string, category: SlashEntry["category"], name: string, description = ""): SlashEntry {
  return { id, category, label: `/${name}`, insert: `/${name}`, description };
}

export function buildSlashEntries(commands: readonly AgentCommandInfo[], planOn: boolean, t: Translate): SlashEntry[] {
  const entries = [
    entry("mode:plan", "modes", "plan", t("slash.cmd.plan") + (planOn ? ` · ${t("topbar.planOn")}` : "")),
    ...PERMISSION_MODES.map(({ mode, summary }) =>
      entry(`mode:perm:${mode}`, "modes", `permissions ${mode}`, t(summary)),
    ),
    ...BUILTIN_SLASH_COMMANDS.map((name) => entry(`cmd:${name}`, "commands", name, t(`slash.cmd.${name}`))),
  ];
  const commandNames = new Set<string>(BUILTIN_SLASH_COMMANDS);
  for (const { name, source, description } of commands) {
    if (source === "skill") {
      entries.push(entry(`skill:${name}`, "skills", name, description));
    } else if ((source === "extension" || source === "prompt") && !commandNames.has(name)) {
      commandNames.add(name);
      entries.push(entry(`cmd:${name}`, "commands", name, description));
    }
  }
  return entries;
}

/** What follows the slash, when the text is nothing but a slash and the start of a name. */
export function slashQuery(text: string): string | undefined {
  return /^\/(\S*)$/.exec(text)?.[1];
}

/** The entries whose name begins with the query, then those that mention it. */
export function filterSlashEntries(entries: readonly SlashEntry[], query: string): SlashEntry[] {
  const wanted = query.trim().toLowerCase();
  const begins = ({ label }: SlashEntry) => label.toLowerCase().startsWith(`/${wanted}`);
  const mentions = ({ label, description }: SlashEntry) => containsQuery(query, label, description);
  return [...entries.filter(begins), ...entries.filter((other) => !begins(other) && mentions(other))];
}

export function entriesOfTab(
  entries: readonly SlashEntry[],
  tab: SlashTab,
  recentIds: readonly string[],
): SlashEntry[] {
  if (tab !== "recent") return entries.filter(({ category }) => category === tab);
  const recent = recentIds.flatMap((id) => entries.find((other) => other.id === id) ?? []);
  return recent.length > 0 ? recent : entries.slice(0, SLASH_RECENT_LIMIT);
}

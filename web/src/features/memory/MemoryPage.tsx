import { useState } from "react";
import { useI18n } from "../../i18n/I18nContext";
import type { MemoryErrorKey, TranslationKey } from "../../i18n/keys";
import { focusList } from "../../ui/focusPlaces";
import { IconMemory, IconSettings } from "../../ui/icons";
import { ModulePage } from "../../ui/ModulePage";
import { ErrorNote, Note } from "../../ui/Note";
import { SearchField } from "../../ui/SearchField";
import type { MemoryAction } from "../../workspace/memory/Memory";
import type { MemorySettings, MemoryState } from "../../workspace/memory/memoryResult";
import { type MemoryTab, MemoryTabContent, MemoryTabList } from "./MemoryTabs";
import type { ChangeMemory } from "./noteActions";
import { useNoteDrafts } from "./noteDrafts";

export interface MemoryPageProps {
  /** Null before the first answer. */
  memory: MemoryState | null;
  /** The last listing failed. */
  failed: boolean;
  project: string | null;
  /** The number of notes imported from the old notes list. */
  migrated: number;
  /** The state of a successful answer comes back as `memory`. */
  onAction: MemoryAction;
  onOpenSettings: () => void;
  onOpenProject: (folder: string) => void;
}

export function MemoryPage(props: MemoryPageProps) {
  const { memory, failed, project, migrated, onAction, onOpenSettings, onOpenProject } = props;
  const { t } = useI18n();
  const [tab, setTab] = useState<MemoryTab>(project ? "workspace" : "global");
  const [query, setQuery] = useState("");
  const [error, setError] = useState<string>();
  const [migrationDismissed, setMigrationDismissed] = useState(false);
  const drafts = useNoteDrafts();

  const change: ChangeMemory = async (verb, payload) => {
    const result = await onAction(verb, payload);
    setError(result.ok ? undefined : result.error);
    return result.ok;
  };
  const manage = { button: t("memory.status.manage"), onClick: () => onOpenSettings() };

  return (
    <ModulePage
      icon={IconMemory}
      title={t("sidebar.memory")}
      description={t("modules.memoryDesc")}
      action={
        <button type="button" className="btn" onClick={manage.onClick}>
          <IconSettings size={15} />
          {manage.button}
        </button>
      }
    >
      {migrated > 0 && !migrationDismissed && (
        <Banner
          level="info"
          text={t("memory.migrated", { count: migrated })}
          button={t("signin.cancel")}
          onClick={() => setMigrationDismissed(true)}
        />
      )}
      {memory ? (
        <>
          {warningsOf(memory.settings, tab).map((key) => (
            <Banner key={key} level="warning" text={t(key)} {...manage} />
          ))}
          <div className="memory-toolbar">
            <MemoryTabList memory={memory} tab={tab} onTab={setTab} />
            <SearchField label={t("memory.search")} value={query} onChange={setQuery} />
          </div>
          {error !== undefined && <ErrorNote className="memory-error">{t(memoryErrorKey(error))}</ErrorNote>}
          {/* The workspace cards are its items; their notes are lists of their own. */}
          <div
            className="memory-panel"
            role="tabpanel"
            aria-label={t(`memory.tab.${tab}`)}
            {...focusList("workspaces")}
          >
            <MemoryTabContent
              memory={memory}
              project={project}
              tab={tab}
              query={query}
              drafts={drafts}
              onChange={change}
              onOpenProject={onOpenProject}
            />
          </div>
        </>
      ) : (
        <p className="module-empty">{t(failed ? "memory.error.unavailable" : "memory.loading")}</p>
      )}
    </ModulePage>
  );
}

function memoryErrorKey(code: string): MemoryErrorKey {
  return `memory.error.${code}`;
}

/** What is switched off, as far as it bears on the tab. The master switch makes the others moot. */
function warningsOf(settings: MemorySettings, tab: MemoryTab): TranslationKey[] {
  if (!settings.enabled) return ["memory.status.off"];
  const warnings: TranslationKey[] = settings.learn ? [] : ["memory.status.learnOff"];
  if (tab !== "workspaces" && !settings[tab]) warnings.push(`memory.status.${tab}Off`);
  return warnings;
}

interface BannerProps {
  level: "info" | "warning";
  text: string;
  button: string;
  onClick: () => void;
}

function Banner({ level, text, button, onClick }: BannerProps) {
  return (
    <div className={`banner memory-banner memory-banner-${level}`} role="status">
      <Note level={level}>{text}</Note>
      <button type="button" className="btn btn-quiet" onClick={onClick}>
        {button}
      </button>
    </div>
  );
}

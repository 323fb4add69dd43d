import { basename } from "../../base/paths";
import { useI18n } from "../../i18n/I18nContext";
import { Tab, TabList } from "../../ui/Tabs";
import type { MemoryState } from "../../workspace/memory/memoryResult";
import { AddNoteForm } from "./AddNoteForm";
import { NoteList } from "./NoteList";
import type { ChangeMemory, NotePlace } from "./noteActions";
import { draftKey, type NoteDrafts } from "./noteDrafts";
import { WorkspaceCard } from "./WorkspaceCard";

const TABS = ["workspace", "global", "workspaces"] as const;

export type MemoryTab = (typeof TABS)[number];

interface MemoryTabListProps {
  memory: MemoryState;
  tab: MemoryTab;
  onTab: (tab: MemoryTab) => void;
}

export function MemoryTabList({ memory, tab, onTab }: MemoryTabListProps) {
  const { t } = useI18n();
  const counts = {
    workspace: memory.workspace?.entries.length ?? 0,
    global: memory.global.entries.length,
    workspaces: memory.workspaces.length,
  };
  return (
    <TabList className="memory-tabs" aria-label={t("sidebar.memory")}>
      {TABS.map((name) => (
        <Tab key={name} className="memory-tab" selected={name === tab} onClick={() => onTab(name)}>
          <span className="truncate">{t(`memory.tab.${name}`)}</span>{" "}
          <span className="memory-count">{counts[name]}</span>
        </Tab>
      ))}
    </TabList>
  );
}

interface MemoryTabContentProps {
  memory: MemoryState;
  project: string | null;
  tab: MemoryTab;
  query: string;
  drafts: NoteDrafts;
  onChange: ChangeMemory;
  onOpenProject: (folder: string) => void;
}

export function MemoryTabContent(props: MemoryTabContentProps) {
  const { memory, project, tab, query, drafts, onChange, onOpenProject } = props;
  const { t } = useI18n();
  const { global, workspace, workspaces } = memory;

  if (tab === "workspaces") {
    if (workspaces.length === 0) return <p className="module-empty">{t("memory.empty.workspace")}</p>;
    return workspaces.map((known) => (
      <WorkspaceCard
        key={known.id}
        workspace={known}
        current={known.root === workspace?.root}
        query={query}
        onChange={onChange}
        onOpenProject={onOpenProject}
      />
    ));
  }

  const notes = tab === "global" ? global : project ? workspace : null;
  if (!notes) return <p className="module-empty">{t("memory.noProject")}</p>;
  const { entries, sessions, turns } = notes;
  const place: NotePlace = { scope: tab, root: workspace?.root ?? project ?? "" };
  return (
    <>
      <p className="fine">
        {tab === "global"
          ? t("memory.stats.global", { sessions, turns, workspaces: workspaces.length })
          : `${basename(place.root)} · ${t("memory.stats.workspace", { sessions, turns, notes: entries.length })}`}
      </p>
      {/* A form of its own for each memory: one that is busy adding is not busy on another tab. */}
      <AddNoteForm
        key={`add ${draftKey(place)}`}
        place={place}
        draft={drafts.draftOf(place)}
        onDraft={(change) => drafts.changeDraft(place, change)}
        onChange={onChange}
      />
      <NoteList
        key={tab}
        entries={entries}
        place={place}
        query={query}
        whenEmpty={t(`memory.empty.${tab}`)}
        onChange={onChange}
      />
    </>
  );
}

import { type KeyboardEvent, useRef, useState } from "react";
import type { SessionSummary } from "../../backend/answers";
import type { Automation } from "../../backend/catalog";
import { basename } from "../../base/paths";
import { useI18n } from "../../i18n/I18nContext";
import { moveMenuFocus } from "../../ui/arrowKeys";
import { IconButton } from "../../ui/IconButton";
import {
  type Icon,
  IconAutomation,
  IconClose,
  IconFolder,
  IconMemory,
  IconPawn,
  IconSearch,
  IconSites,
} from "../../ui/icons";
import { isComposing } from "../../ui/keys";
import { Modal } from "../../ui/Modal";
import { ResultRow } from "./ResultRow";
import { type SearchSources, searchWorkspace } from "./searchWorkspace";

interface SearchPaletteProps extends SearchSources {
  onPickFolder: (folder: string) => void;
  onPickSession: (session: SessionSummary) => void;
  onOpenMemory: () => void;
  onRunAutomation: (automation: Automation) => void;
  onOpenSite: (url: string) => void;
  onClose: () => void;
}

interface ResultGroup {
  heading: string;
  icon: Icon;
  results: { key: string; label: string; detail?: string; choose: () => void }[];
}

function useResultGroups(props: SearchPaletteProps, query: string): ResultGroup[] {
  const { t } = useI18n();
  const found = searchWorkspace(props, query);
  const groups: ResultGroup[] = [
    {
      heading: t("sidebar.recentConversations"),
      icon: IconPawn,
      results: found.sessions.map((session) => ({
        key: session.path,
        label: session.title || t("sessions.untitled"),
        choose: () => props.onPickSession(session),
      })),
    },
    {
      heading: t("sidebar.folders"),
      icon: IconFolder,
      results: found.folders.map((folder) => ({
        key: folder,
        label: basename(folder),
        detail: folder,
        choose: () => props.onPickFolder(folder),
      })),
    },
    {
      heading: t("sidebar.memory"),
      icon: IconMemory,
      // A note's id need only be unique within its own list.
      results: found.notes.map(({ text }, index) => ({ key: `${index}`, label: text, choose: props.onOpenMemory })),
    },
    {
      heading: t("sidebar.automations"),
      icon: IconAutomation,
      results: found.automations.map((automation) => ({
        key: automation.id,
        label: automation.name,
        choose: () => props.onRunAutomation(automation),
      })),
    },
    {
      heading: t("sidebar.sites"),
      icon: IconSites,
      results: found.sites.map(({ id, name, url }) => ({
        key: id,
        label: name,
        detail: url,
        choose: () => props.onOpenSite(url),
      })),
    },
  ];
  return groups.filter(({ results }) => results.length > 0);
}

/** The arrow keys walk the results, Enter in the field takes the first, and typing always goes to the field. */
export function SearchPalette(props: SearchPaletteProps) {
  const { t } = useI18n();
  const field = useRef<HTMLInputElement>(null);
  const list = useRef<HTMLDivElement>(null);
  const [query, setQuery] = useState("");
  const groups = useResultGroups(props, query);

  const onFieldKey = (event: KeyboardEvent) => {
    if (isComposing(event.nativeEvent)) return;
    const rows = [...(list.current?.querySelectorAll("button") ?? [])];
    if (event.key === "ArrowDown") rows[0]?.focus();
    else if (event.key === "ArrowUp") rows.at(-1)?.focus();
    else if (event.key === "Enter" && query.trim()) rows[0]?.click();
    else return;
    event.preventDefault();
  };
  const onListKey = (event: KeyboardEvent) => {
    const types = /^(\S|Backspace)$/u.test(event.key) && !event.ctrlKey && !event.metaKey;
    if (types) field.current?.focus();
    else moveMenuFocus(event);
  };

  return (
    <Modal label={t("search.title")} className="search-modal" onClose={props.onClose}>
      <div className="search-modal-input-row">
        <IconSearch className="search-icon" />
        <input
          ref={field}
          className="search-modal-input"
          placeholder={t("sidebar.searchPlaceholder")}
          aria-label={t("search.title")}
          spellCheck={false}
          value={query}
          data-autofocus
          onChange={(event) => setQuery(event.target.value)}
          onKeyDown={onFieldKey}
        />
        <IconButton label={t("settings.close")} onClick={() => props.onClose()}>
          <IconClose size={15} />
        </IconButton>
      </div>
      {/* biome-ignore lint/a11y/noStaticElementInteractions: the keys come from the buttons inside. */}
      <div ref={list} className="search-modal-results" onKeyDown={onListKey}>
        {groups.map(({ heading, icon, results }) => (
          <section key={heading} className="search-group" aria-label={heading}>
            <h2 className="search-group-title">{heading}</h2>
            {results.map(({ key, choose, ...texts }) => (
              <ResultRow
                key={key}
                icon={icon}
                {...texts}
                onClick={() => {
                  props.onClose();
                  choose();
                }}
              />
            ))}
          </section>
        ))}
        {groups.length === 0 && (
          <p className="search-modal-empty" role="status">
            {t("search.empty")}
          </p>
        )}
      </div>
    </Modal>
  );
}

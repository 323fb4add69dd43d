import { useI18n } from "../../../i18n/I18nContext";
import { classNames } from "../../../ui/classNames";
import { Tab, TabList } from "../../../ui/Tabs";
import { Popover } from "../popovers/Popover";
import { SLASH_TABS } from "./slashEntries";
import { type SlashMenuState, slashEntryId } from "./useSlashMenu";

function reveal(entry: HTMLElement | null): void {
  entry?.scrollIntoView({ block: "nearest" });
}

/** The focus stays in the text field, which drives the menu by keyboard. */
export function SlashMenu({ menu, anchor }: { menu: SlashMenuState; anchor: HTMLElement }) {
  const { t } = useI18n();
  return (
    <Popover anchor={anchor} align="start" className="slash-popover" onMouseDown={(event) => event.preventDefault()}>
      {menu.tab && (
        <TabList className="slash-tabs">
          {SLASH_TABS.map((tab) => (
            <Tab key={tab} className="slash-tab" selected={tab === menu.tab} onClick={() => menu.selectTab(tab)}>
              {t(`slash.tab.${tab}`)}
            </Tab>
          ))}
        </TabList>
      )}
      <div id={menu.listId} className="slash-list" role="listbox" aria-label="Slash commands">
        {menu.entries.map((entry, index) => (
          <button
            key={slashEntryId(menu, index)}
            id={slashEntryId(menu, index)}
            ref={index === menu.active ? reveal : undefined}
            type="button"
            role="option"
            tabIndex={-1}
            className={classNames("slash-item", index === menu.active && "active")}
            aria-selected={index === menu.active}
            // Not on entering: the menu may open under a resting pointer, and Enter sends the highlighted entry.
            onMouseMove={() => menu.highlight(index)}
            onClick={() => menu.pick(index)}
          >
            <span className="slash-item-label truncate">{entry.label}</span>
            <span className="slash-item-desc truncate">{entry.description}</span>
          </button>
        ))}
      </div>
      {menu.entries.length === 0 && <p className="slash-empty">{t("slash.empty")}</p>}
    </Popover>
  );
}

import type { KeyboardEvent } from "react";
import { useI18n } from "../../../i18n/I18nContext";
import { moveMenuFocus } from "../../../ui/arrowKeys";
import { classNames } from "../../../ui/classNames";
import {
  IconChevronRight,
  IconCompass,
  IconFolder,
  IconHistory,
  IconMemory,
  IconPlugin,
  IconSites,
  IconWrench,
} from "../../../ui/icons";
import type { ComposerProps } from "../composerProps";
import { type FlyoutSources, flyoutContent } from "./flyouts";
import { FooterRow, SearchRow } from "./listParts";
import { Popover } from "./Popover";
import type { FlyoutName, PopoverProps } from "./usePopovers";

const SECTION_ITEMS = [
  { section: "sites", label: "plus.sites", Icon: IconSites },
  { section: "memory", label: "plus.memory", Icon: IconMemory },
] as const;

const FLYOUT_ITEMS = [
  { flyout: "files", label: "plus.workspaceFiles", Icon: IconFolder },
  { flyout: "tasks", label: "plus.taskHistory", Icon: IconHistory },
  { flyout: "plugins", label: "plus.plugin", Icon: IconPlugin },
  { flyout: "skills", label: "plus.skill", Icon: IconWrench },
] as const;

type PlusMenuProps = PopoverProps & FlyoutSources & Pick<ComposerProps, "planOn" | "onTogglePlan">;

/** Right steps from an item into its flyout, and Left back out of it. */
function crossBetweenCards({ key, target, currentTarget: menu }: KeyboardEvent): void {
  if (!(target instanceof HTMLButtonElement)) return;
  if (key === "ArrowRight" && target.hasAttribute("aria-haspopup")) {
    target.click();
    menu.querySelector("input")?.focus();
  } else if (key === "ArrowLeft") {
    menu.querySelector<HTMLElement>("[aria-expanded='true']")?.focus();
  }
}

export function PlusMenu(props: PlusMenuProps) {
  const { open, planOn, onUpdate, onClose } = props;
  const { t } = useI18n();
  const showFlyout = (flyout?: FlyoutName) => onUpdate({ flyout, filter: "" });
  const choose = (action: () => void) => () => {
    onClose();
    action();
  };
  const content = open.flyout && flyoutContent(open.flyout, open.filter, props, t);

  return (
    <Popover anchor={open.trigger} align="start" className="plus-menu-container" onKeyDown={crossBetweenCards}>
      <div
        className="plus-menu-card"
        role="menu"
        aria-label={t("plus.workspaceFiles")}
        tabIndex={-1}
        data-autofocus
        onKeyDown={moveMenuFocus}
      >
        <button
          type="button"
          role="menuitemcheckbox"
          className={classNames("plus-menu-item", planOn && "active")}
          aria-checked={planOn}
          onMouseEnter={() => showFlyout()}
          onClick={choose(props.onTogglePlan)}
        >
          <IconCompass />
          <span className="truncate">{t("plus.plan")}</span>
          <span className="plus-menu-hint">Shift+Tab</span>
        </button>
        {SECTION_ITEMS.map(({ section, label, Icon }) => (
          <button
            key={section}
            type="button"
            role="menuitem"
            className="plus-menu-item"
            onMouseEnter={() => showFlyout()}
            onClick={choose(() => props.onOpenSection(section))}
          >
            <Icon />
            <span className="truncate">{t(label)}</span>
          </button>
        ))}
        <hr className="ctx-sep" />
        {FLYOUT_ITEMS.map(({ flyout, label, Icon }) => (
          <button
            key={flyout}
            type="button"
            role="menuitem"
            className={classNames("plus-menu-item", flyout === open.flyout && "active")}
            aria-haspopup="dialog"
            aria-expanded={flyout === open.flyout}
            // Hovering has given the focus to the flyout's search field, and the click that follows leaves it there.
            onMouseDown={(event) => event.preventDefault()}
            onMouseEnter={() => showFlyout(flyout)}
            onClick={() => showFlyout(flyout)}
          >
            <Icon />
            <span className="truncate">{t(label)}</span>
            <IconChevronRight className="plus-menu-arrow" size={14} />
          </button>
        ))}
      </div>
      {content && (
        <div
          key={open.flyout}
          className="plus-flyout-card"
          role="dialog"
          aria-label={t(content.placeholder)}
          onKeyDown={moveMenuFocus}
        >
          <SearchRow label={t(content.placeholder)} value={open.filter} onChange={(filter) => onUpdate({ filter })} />
          <div className="plus-flyout-list">
            {content.entries.map(({ name, description, choose: action }, index) => (
              // biome-ignore lint/suspicious/noArrayIndexKey: names repeat, and a row holds no state.
              <button key={index} type="button" className="plus-flyout-item" title={name} onClick={choose(action)}>
                <span className="plus-flyout-name truncate">{name}</span>
                {description && <span className="plus-flyout-desc truncate">{description}</span>}
              </button>
            ))}
            {content.entries.length === 0 && content.emptyText && <p className="slash-empty">{t(content.emptyText)}</p>}
          </div>
          {content.manage && (
            <FooterRow label={t(content.manage)} onClick={choose(() => props.onOpenSection("extensions"))} />
          )}
        </div>
      )}
    </Popover>
  );
}

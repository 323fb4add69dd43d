import { Fragment, type ReactNode, useEffect, useEffectEvent, useLayoutEffect, useRef } from "react";
import { createPortal, flushSync } from "react-dom";
import { moveMenuFocus } from "./arrowKeys";
import { classNames } from "./classNames";
import { useDismiss } from "./useDismiss";
import { useFocusTrap } from "./useFocusTrap";

const WINDOW_MARGIN = 4;

export interface ContextMenuItem {
  label: string;
  /** Runs once the menu has closed. */
  onSelect: () => void;
  icon?: ReactNode;
  danger?: boolean;
  className?: string;
  separatorBefore?: boolean;
  /** Choosing the item leaves the menu open, as the first of two clicks does. */
  keepOpen?: boolean;
}

interface ContextMenuProps {
  /** Where the top left corner goes, as far as the window has room. */
  x: number;
  y: number;
  items: readonly ContextMenuItem[];
  onClose: () => void;
  label?: string;
  className?: string;
  itemClassName?: string;
  /** For a menu of something that scrolls away under it. */
  closeOnScroll?: boolean;
}

/** Holds the focus while open. Closes on Escape, a press outside, and when the window is resized or left. */
export function ContextMenu({
  x,
  y,
  items,
  onClose,
  label,
  className,
  itemClassName,
  closeOnScroll,
}: ContextMenuProps) {
  const menu = useRef<HTMLDivElement>(null);
  useFocusTrap(menu);
  useDismiss(menu, onClose);

  const close = useEffectEvent(onClose);
  useEffect(() => {
    const listener = () => close();
    window.addEventListener("blur", listener);
    window.addEventListener("resize", listener);
    if (closeOnScroll) window.addEventListener("scroll", listener, true);
    return () => {
      window.removeEventListener("blur", listener);
      window.removeEventListener("resize", listener);
      window.removeEventListener("scroll", listener, true);
    };
  }, [closeOnScroll]);

  // After every render, because a label that changes may widen the menu.
  useLayoutEffect(() => {
    if (!menu.current) return;
    const { width, height } = menu.current.getBoundingClientRect();
    const place = (wanted: number, room: number) =>
      `${Math.max(WINDOW_MARGIN, Math.min(wanted, room - WINDOW_MARGIN))}px`;
    menu.current.style.left = place(x, window.innerWidth - width);
    menu.current.style.top = place(y, window.innerHeight - height);
  });

  return createPortal(
    <div
      ref={menu}
      className={classNames("ctx-menu", className)}
      role="menu"
      aria-label={label}
      tabIndex={-1}
      onKeyDown={moveMenuFocus}
      onContextMenu={(event) => {
        event.preventDefault();
        event.stopPropagation();
      }}
    >
      {items.map((item, index) => (
        // biome-ignore lint/suspicious/noArrayIndexKey: an item keeps its place, and the focus, when its label changes.
        <Fragment key={index}>
          {item.separatorBefore && <hr className="ctx-sep" />}
          <button
            type="button"
            role="menuitem"
            className={classNames("ctx-item", itemClassName, item.danger && "danger", item.className)}
            data-autofocus={index === 0 || undefined}
            onClick={() => {
              // Closed first, the menu hands the focus back to where it came from, so that when the item takes that
              // place away, the focus goes on from there and does not fall to the page.
              if (!item.keepOpen) flushSync(onClose);
              item.onSelect();
            }}
          >
            {item.icon}
            {item.label}
          </button>
        </Fragment>
      ))}
    </div>,
    document.body,
  );
}

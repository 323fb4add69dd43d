import { useRef } from "react";
import { useI18n } from "../../i18n/I18nContext";
import { moveMenuFocus } from "../../ui/arrowKeys";
import { type Icon, IconCheck, IconPilcrow, IconViewSplit, IconViewStacked, IconWrap } from "../../ui/icons";
import { useFocusTrap } from "../../ui/useFocusTrap";
import type { ReviewView, ReviewViewChange } from "./reviewView";

interface ViewMenuProps {
  view: ReviewView;
  onChange: (change: ReviewViewChange) => void;
  onClose: () => void;
}

function itemContent(Drawing: Icon, label: string, checked: boolean) {
  return (
    <>
      <Drawing size={15} />
      <span className="review-popover-label">{label}</span>
      <IconCheck size={14} className="review-popover-check" visibility={checked ? undefined : "hidden"} />
    </>
  );
}

export function ViewMenu({ view, onChange, onClose }: ViewMenuProps) {
  const { t } = useI18n();
  const menu = useRef<HTMLDivElement>(null);
  useFocusTrap(menu);

  const choice = (layout: ReviewView["layout"], icon: Icon) => (
    <button
      type="button"
      className="review-popover-item"
      role="menuitemradio"
      aria-checked={view.layout === layout}
      data-autofocus={view.layout === layout || undefined}
      onClick={() => {
        onChange({ layout });
        onClose();
      }}
    >
      {itemContent(icon, t(`review.${layout}`), view.layout === layout)}
    </button>
  );
  const toggle = (option: "whitespace" | "wrap", icon: Icon, label: string) => (
    <button
      type="button"
      className="review-popover-item"
      role="menuitemcheckbox"
      aria-checked={view[option]}
      onClick={() => onChange({ [option]: !view[option] })}
    >
      {itemContent(icon, label, view[option])}
    </button>
  );

  return (
    <div
      ref={menu}
      className="floating-card review-popover"
      role="menu"
      aria-label={t("review.view")}
      tabIndex={-1}
      onKeyDown={moveMenuFocus}
    >
      <div className="review-popover-title" aria-hidden="true">
        {t("review.view")}
      </div>
      {choice("stacked", IconViewStacked)}
      {choice("split", IconViewSplit)}
      <hr className="ctx-sep" />
      {toggle("whitespace", IconPilcrow, t("review.whitespace"))}
      {toggle("wrap", IconWrap, t("review.wordWrap"))}
    </div>
  );
}

import type { ReactNode } from "react";
import { useI18n } from "../../i18n/I18nContext";
import { classNames } from "../../ui/classNames";
import { focusItem, focusPart } from "../../ui/focusPlaces";
import { IconButton } from "../../ui/IconButton";
import { type Icon, IconTrash } from "../../ui/icons";

interface CardProps {
  icon?: Icon;
  title: ReactNode;
  /** The pill at the end of the title's line. */
  tag?: ReactNode;
  current?: boolean;
  /** Follows the card, for the focus, when the card before it goes. */
  focusKey?: string;
  /** The buttons, which line up along the bottom of a row of cards. */
  footer?: ReactNode;
  children?: ReactNode;
}

export function Card({ icon: CardIcon, title, tag, current, focusKey, footer, children }: CardProps) {
  return (
    <article
      className={classNames("module-card", current && "current")}
      {...(focusKey === undefined ? {} : focusItem(focusKey))}
    >
      <div className="module-card-head">
        {CardIcon && <CardIcon className="module-card-icon" />}
        <h3 className="module-card-title">{title}</h3>
        {tag}
      </div>
      {children}
      {footer && <div className="module-card-foot">{footer}</div>}
    </article>
  );
}

export function Section({ label, children }: { label: string; children: ReactNode }) {
  return (
    <section className="module-section">
      <h2 className="module-section-label">{label}</h2>
      {children}
    </section>
  );
}

export function DeleteButton({ onClick }: { onClick: () => void }) {
  const { t } = useI18n();
  return (
    <IconButton className="module-delete" label={t("modules.delete")} onClick={onClick} {...focusPart("delete")}>
      <IconTrash size={15} />
    </IconButton>
  );
}

import type { ReactNode } from "react";
import { useI18n } from "../i18n/I18nContext";
import type { Icon } from "./icons";
import { SCROLLABLE } from "./scrollable";

interface ModulePageProps {
  icon: Icon;
  title: string;
  description: string;
  beta?: boolean;
  /** The button beside the title. */
  action?: ReactNode;
  children: ReactNode;
}

/** The scrolling column and the head of every section but the conversation. */
export function ModulePage({ icon: SectionIcon, title, description, beta, action, children }: ModulePageProps) {
  const { t } = useI18n();
  return (
    <div className="module-page" {...SCROLLABLE}>
      <div className="module-inner">
        <header className="module-head">
          <div className="module-eyebrow">
            <SectionIcon size={14} />
            {title}
            {beta && <span className="beta-tag">{t("sidebar.beta")}</span>}
          </div>
          <div className="module-title-row">
            <h1>{title}</h1>
            {action}
          </div>
          <p className="module-desc">{description}</p>
        </header>
        {children}
      </div>
    </div>
  );
}

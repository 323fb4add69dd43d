// What every settings page is made of.
import type { ComponentProps, ReactNode } from "react";
import { basename } from "../../base/paths";
import { useI18n } from "../../i18n/I18nContext";
import { Select } from "../../ui/Select";
import { Switch } from "../../ui/Switch";

interface HeadedProps {
  title: string;
  subtitle?: string;
  children: ReactNode;
}

export function Page({ title, subtitle, children }: HeadedProps) {
  return (
    <div className="settings-page">
      <header className="settings-heading">
        <h1>{title}</h1>
        {subtitle && <p className="settings-subtitle">{subtitle}</p>}
      </header>
      {children}
    </div>
  );
}

export function Section({ title, subtitle, children }: HeadedProps) {
  return (
    <section className="settings-section">
      <header className="settings-heading">
        <h2>{title}</h2>
        {subtitle && <p className="fine">{subtitle}</p>}
      </header>
      {children}
    </section>
  );
}

/** Draws a line between its children. */
export function Card({ children }: { children: ReactNode }) {
  return <div className="settings-card">{children}</div>;
}

/** What a card says in place of rows. */
export function CardLine({ children }: { children: string }) {
  return <p className="settings-line">{children}</p>;
}

interface RowTextProps {
  title: ReactNode;
  description?: ReactNode;
}

export function RowText({ title, description }: RowTextProps) {
  return (
    <span className="settings-row-text">
      <span className="settings-row-title">{title}</span>
      {description && <span className="settings-row-desc">{description}</span>}
    </span>
  );
}

/** A text, with its control or tag as the children. */
export function Row({ children, ...text }: RowTextProps & { children?: ReactNode }) {
  return (
    <div className="settings-row">
      <RowText {...text} />
      {children}
    </div>
  );
}

type ControlRowProps<Control> = { title: string; description: string } & Omit<Control, "label">;

export function ChoiceRow<Value extends string>(props: ControlRowProps<ComponentProps<typeof Select<Value>>>) {
  const { title, description, ...choice } = props;
  return (
    <Row title={title} description={description}>
      <Select label={title} {...choice} />
    </Row>
  );
}

export function SwitchRow({ title, description, ...control }: ControlRowProps<ComponentProps<typeof Switch>>) {
  return (
    <Row title={title} description={description}>
      <Switch label={title} {...control} />
    </Row>
  );
}

/** A row about the current folder. Without one it asks for a folder instead. */
export function FolderRow(props: { project: string | null; description: string | null; children: ReactNode }) {
  const { project, description, children } = props;
  const { t } = useI18n();
  return (
    <Row
      title={project ? basename(project) : t("workspace.noProjectTitle")}
      description={project ? description : t("workspace.noProjectBody")}
    >
      {children}
    </Row>
  );
}

// What the three kinds of card have in common.
import type { ComponentProps, ReactNode } from "react";
import type { DialogAnswer } from "../../../agent/protocol";
import { useI18n } from "../../../i18n/I18nContext";
import { classNames } from "../../../ui/classNames";

export interface Answering {
  answer: (answer: DialogAnswer) => void;
}

interface CardFrameProps {
  headline: string;
  icon?: ReactNode;
  /** Stands at the end of the headline's row. */
  progress?: string;
  warn?: boolean;
  children: ReactNode;
}

export function CardFrame({ headline, icon, progress, warn, children }: CardFrameProps) {
  return (
    <fieldset className={classNames("question-card", warn && "question-card-warn")} aria-label={headline} tabIndex={-1}>
      <div className="question-head">
        {icon}
        <strong>{headline}</strong>
        {progress && <span className="question-progress">{progress}</span>}
      </div>
      {children}
    </fieldset>
  );
}

export function CardButton({ primary, className, ...attributes }: ComponentProps<"button"> & { primary?: boolean }) {
  return <button type="button" className={classNames("btn", primary && "btn-primary", className)} {...attributes} />;
}

interface CardFormProps extends Answering {
  /** Without one there is no submit button. */
  submitLabel?: string;
  /** What submitting answers; while there is none, the form cannot be submitted. */
  value?: string;
  children?: ReactNode;
}

/** A card's fields, above its submit button and Dismiss. */
export function CardForm({ submitLabel, value, answer, children }: CardFormProps) {
  const { t } = useI18n();
  return (
    <form
      className="question-form"
      onSubmit={(event) => {
        event.preventDefault();
        if (value !== undefined) answer({ value });
      }}
    >
      {children}
      <div className="row question-actions">
        {submitLabel && (
          <CardButton type="submit" primary disabled={value === undefined}>
            {submitLabel}
          </CardButton>
        )}
        <CardButton onClick={() => answer({ cancelled: true })}>{t("dialog.dismiss")}</CardButton>
      </div>
    </form>
  );
}

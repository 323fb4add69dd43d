import type { ComponentProps, ReactNode } from "react";
import { characterCount } from "../../base/text";
import { useI18n } from "../../i18n/I18nContext";
import { limitField } from "../../ui/characterLimit";

/** The CLI's limit. */
const MAX_NOTE_LENGTH = 600;

interface NoteEditorProps extends Pick<ComponentProps<"textarea">, "ref" | "rows" | "placeholder" | "aria-label"> {
  text: string;
  onText: (text: string) => void;
  onSubmit: () => void;
  /** The controls before the counter; one of them submits. */
  children: ReactNode;
}

export function NoteEditor({ text, onText, onSubmit, children, ...attributes }: NoteEditorProps) {
  const { t } = useI18n();
  return (
    <form
      className="memory-form"
      onSubmit={(event) => {
        event.preventDefault();
        onSubmit();
      }}
    >
      <textarea
        className="field"
        value={text}
        onChange={(event) => onText(limitField(event.target, text, MAX_NOTE_LENGTH))}
        {...attributes}
      />
      <div className="row">
        {children}
        <span className="memory-count">{t("memory.chars", { count: characterCount(text), max: MAX_NOTE_LENGTH })}</span>
      </div>
    </form>
  );
}

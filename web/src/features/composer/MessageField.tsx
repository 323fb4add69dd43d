import type { ComponentProps } from "react";
import { useI18n } from "../../i18n/I18nContext";

/** More than this fills the field's greatest height at any width. */
const SIZING_TEXT_LENGTH = 6000;

interface MessageFieldProps extends Omit<ComponentProps<"textarea">, "value" | "defaultValue"> {
  /** What the field holds. The field keeps it itself; this sizes it, and its content follows, as it always did. */
  text: string;
  hasMessages: boolean;
}

/**
 * The text area. An unseen copy of the text behind it gives it its height: measuring the field instead would lay
 * out the whole window twice more for every key.
 */
export function MessageField({ text, hasMessages, ...attributes }: MessageFieldProps) {
  const { t } = useI18n();
  return (
    <div className="composer-field" data-text={text.slice(0, SIZING_TEXT_LENGTH)}>
      <textarea
        rows={2}
        defaultValue={text}
        placeholder={t(hasMessages ? "chat.continuePlaceholder" : "chat.placeholder")}
        aria-label={t("chat.placeholder")}
        {...attributes}
      />
    </div>
  );
}

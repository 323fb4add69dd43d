import type { ComponentProps } from "react";
import { useI18n } from "../../i18n/I18nContext";

/** More than this fills the field's greatest height at any width. */
const SIZING_TEXT_LENGTH = 6000;

interface MessageFieldProps extends ComponentProps<"textarea"> {
  value: string;
  hasMessages: boolean;
}

/**
 * The text area. An unseen copy of the text behind it gives it its height: measuring the field instead would lay
 * out the whole window twice more for every key.
 */
export function MessageField({ value, hasMessages, ...attributes }: MessageFieldProps) {
  const { t } = useI18n();
  return (
    <div className="composer-field" data-text={value.slice(0, SIZING_TEXT_LENGTH)}>
      <textarea
        rows={2}
        value={value}
        placeholder={t(hasMessages ? "chat.continuePlaceholder" : "chat.placeholder")}
        aria-label={t("chat.placeholder")}
        {...attributes}
      />
    </div>
  );
}

import { useLayoutEffect, useRef } from "react";
import { useI18n } from "../../i18n/I18nContext";
import { limitField } from "../../ui/characterLimit";
import { isComposing } from "../../ui/keys";
import { useEscape } from "../../ui/useDismiss";

const MAX_NAME_LENGTH = 200;

interface RenameFieldProps {
  title: string;
  /** Called once. `name` is trimmed, and empty after a cancel; `byKey` tells a key from the focus moving on. */
  onEnd: (name: string, byKey: boolean) => void;
}

export function RenameField({ title, onEnd }: RenameFieldProps) {
  const { t } = useI18n();
  const field = useRef<HTMLInputElement>(null);
  // Removing the field blurs it, and that must not count as a second end.
  const ended = useRef(false);
  const typed = useRef(title);
  const end = (name: string, byKey: boolean) => {
    if (ended.current) return;
    ended.current = true;
    onEnd(name.trim(), byKey);
  };
  useEscape(() => end("", true));
  useLayoutEffect(() => {
    field.current?.focus();
    field.current?.select();
  }, []);
  return (
    <input
      ref={field}
      className="session-rename"
      aria-label={t("session.renameLabel")}
      defaultValue={title}
      onChange={(event) => {
        typed.current = limitField(event.currentTarget, typed.current, MAX_NAME_LENGTH);
      }}
      onBlur={(event) => end(event.currentTarget.value, false)}
      onKeyDown={(event) => {
        if (event.key !== "Enter" || isComposing(event.nativeEvent)) return;
        // The row's button gets the focus back, and the same key press would click it.
        event.preventDefault();
        end(event.currentTarget.value, true);
      }}
    />
  );
}

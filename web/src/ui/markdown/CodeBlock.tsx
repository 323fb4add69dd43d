import { useMemo } from "react";
import { useI18n } from "../../i18n/I18nContext";
import { IconCheck, IconCopy } from "../icons";
import { hasLineLongerThan } from "../longText/chunks";
import { LongText } from "../longText/LongText";
import { SCROLLABLE } from "../scrollable";
import { useCopy } from "../useCopy";

/** Code this long, or with a line this long, wraps: one line of a minified bundle would be megabytes wide. */
const WRAPPED_CODE = 32_768;
const WRAPPED_LINE = 2048;

export function CodeBlock({ lang, text }: { lang: string; text: string }) {
  const { t } = useI18n();
  const { copied, copy } = useCopy();
  const wraps = useMemo(() => text.length > WRAPPED_CODE || hasLineLongerThan(text, WRAPPED_LINE), [text]);
  return (
    <div className="code-block">
      <div className="code-block-head">
        <span className="truncate">{lang || "code"}</span>
        <button type="button" className="code-copy-btn" onClick={() => copy(text)}>
          {copied ? <IconCheck size={13} /> : <IconCopy size={13} />}
          {t(copied ? "chat.copied" : "chat.copy")}
        </button>
      </div>
      <pre {...SCROLLABLE} className={wraps ? "code-wrapped" : undefined}>
        <code data-lang={lang || undefined}>{wraps ? <LongText text={text} /> : text}</code>
      </pre>
    </div>
  );
}

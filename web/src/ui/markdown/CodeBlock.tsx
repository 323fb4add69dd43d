import { useI18n } from "../../i18n/I18nContext";
import { IconCheck, IconCopy } from "../icons";
import { SCROLLABLE } from "../scrollable";
import { useCopy } from "../useCopy";

export function CodeBlock({ lang, text }: { lang: string; text: string }) {
  const { t } = useI18n();
  const { copied, copy } = useCopy();
  return (
    <div className="code-block">
      <div className="code-block-head">
        <span className="truncate">{lang || "code"}</span>
        <button type="button" className="code-copy-btn" onClick={() => copy(text)}>
          {copied ? <IconCheck size={13} /> : <IconCopy size={13} />}
          {t(copied ? "chat.copied" : "chat.copy")}
        </button>
      </div>
      <pre {...SCROLLABLE}>
        <code data-lang={lang || undefined}>{text}</code>
      </pre>
    </div>
  );
}

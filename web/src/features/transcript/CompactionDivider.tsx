import type { CompactionItem } from "../../chat/state";
import { useI18n } from "../../i18n/I18nContext";
import type { Translate } from "../../i18n/translate";
import { IconCompress } from "../../ui/icons";
import { ItemNotes } from "./notes";

const LABELS = {
  running: "chat.compactionRunning",
  done: "chat.compactionDone",
  failed: "chat.compactionFailed",
  aborted: "chat.compactionAborted",
} as const;

function tokenDetail({ tokensBefore, tokensAfter }: CompactionItem, t: Translate): string | undefined {
  if (tokensBefore === undefined) return undefined;
  const before = Math.round(tokensBefore);
  if (tokensAfter === undefined) return t("chat.compactionTokensBefore", { before });
  return t("chat.compactionTokens", { before, after: Math.round(tokensAfter) });
}

export function CompactionDivider({ item }: { item: CompactionItem }) {
  const { t } = useI18n();
  const detail = tokenDetail(item, t);
  return (
    <>
      <div className={`compaction-divider compaction-${item.status}`}>
        <span className="compaction-line" />
        <span className="compaction-pill">
          {item.status === "running" ? <span className="step-spinner" /> : <IconCompress size={14} />}
          <span>{t(LABELS[item.status])}</span>
          {detail && <span className="compaction-detail">{detail}</span>}
        </span>
        <span className="compaction-line" />
      </div>
      <ItemNotes item={item} />
    </>
  );
}

import type { ChatItem, NoticeLevel } from "../../chat/state";
import { useI18n } from "../../i18n/I18nContext";
import type { Translate } from "../../i18n/translate";
import { Note } from "../../ui/Note";

/** A remark of the transcript's own about an item: a notice, or how an answer or a compression ended. */
export interface TranscriptNote {
  /** Unique within one conversation, and the same however often the item is shown. */
  readonly key: string;
  readonly level: NoticeLevel;
  readonly text: string;
}

/** The notes that show with `item`, in their order. */
export function notesOf(item: ChatItem, t: Translate): TranscriptNote[] {
  const notes: TranscriptNote[] = [];
  const add = (kind: string, level: NoticeLevel, text: string) =>
    notes.push({ key: `${item.id}/${kind}`, level, text });
  if (item.kind === "notice") add("notice", item.level, item.text);
  if (item.kind === "assistant" && item.aborted) add("aborted", "info", t("chat.stoppedByYou"));
  if (item.kind === "assistant" && item.error) add("error", "error", t("chat.error", { message: item.error }));
  if (item.kind === "compaction" && item.error)
    add("error", "error", t("chat.compactionError", { message: item.error }));
  return notes;
}

export function ItemNotes({ item }: { item: ChatItem }) {
  const { t } = useI18n();
  return notesOf(item, t).map(({ key, level, text }) => (
    <Note key={key} level={level}>
      {text}
    </Note>
  ));
}

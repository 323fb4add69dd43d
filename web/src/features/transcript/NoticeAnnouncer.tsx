import { useEffect, useState } from "react";
import type { ChatItem } from "../../chat/state";
import { useI18n } from "../../i18n/I18nContext";
import { notesOf, type TranscriptNote } from "./notes";

/**
 * Reads out each note that comes while the conversation is shown, once: an error at once, any other note when the
 * reader is free. The notes in the list carry no live role themselves: the list builds its rows anew for another
 * conversation or as it is scrolled, and a row that came again would be read out again. What was there when the
 * conversation was shown, saved history included, is not read out.
 */
export function NoticeAnnouncer({ items }: { items: readonly ChatItem[] }) {
  const { t } = useI18n();
  const [heard] = useState(() => new Set(items.flatMap((item) => notesOf(item, t)).map(({ key }) => key)));
  const [latest, setLatest] = useState<readonly TranscriptNote[]>([]);
  useEffect(() => {
    const fresh = items.flatMap((item) => notesOf(item, t)).filter(({ key }) => !heard.has(key));
    if (fresh.length === 0) return;
    for (const { key } of fresh) heard.add(key);
    setLatest(fresh);
  }, [items, t, heard]);
  const said = (errors: boolean) =>
    latest.filter(({ level }) => (level === "error") === errors).map(({ key, text }) => <p key={key}>{text}</p>);
  return (
    <>
      <div className="sr-only-text" role="alert">
        {said(true)}
      </div>
      <div className="sr-only-text" role="status">
        {said(false)}
      </div>
    </>
  );
}

import { useEffect, useRef, useState } from "react";
import { formatRelativeTime } from "../../chat/format";
import { useI18n } from "../../i18n/I18nContext";
import { focusItem, focusPart } from "../../ui/focusPlaces";
import { IconTrash } from "../../ui/icons";
import { useTwoClickConfirm } from "../../ui/useTwoClickConfirm";
import type { MemoryEntry } from "../../workspace/memory/memoryResult";
import { NoteEditor } from "./NoteEditor";
import { type ChangeMemory, type NotePlace, useSingleChange } from "./noteActions";

interface NoteRowProps {
  entry: MemoryEntry;
  place: NotePlace;
  onChange: ChangeMemory;
}

export function NoteRow({ entry, place, onChange }: NoteRowProps) {
  const { t, lang } = useI18n();
  /** Undefined unless the note is being edited. */
  const [edited, setEdited] = useState<string>();
  const [running, change] = useSingleChange(onChange);
  const { armed, arm } = useTwoClickConfirm();
  const { field, editButton } = useEditingFocus(edited !== undefined);

  const save = async () => {
    if (!(await change("update", { ...place, id: entry.id, text: edited }))) return;
    // Whatever was typed while the CLI worked has not been saved.
    setEdited((typed) => (typed === edited ? undefined : typed));
  };
  const remove = () => {
    if (arm(entry.id)) void change("remove", { ...place, id: entry.id });
  };

  return (
    <li className="memory-entry" {...focusItem(entry.id)}>
      <span className={`memory-kind memory-kind-${entry.kind}`}>{t(`memory.kind.${entry.kind}`)}</span>
      {edited === undefined ? (
        <>
          <p className="memory-text">{entry.text}</p>
          <p className="memory-meta">
            {t(`memory.source.${entry.source}`)} · {formatRelativeTime(entry.updatedAt, Date.now(), lang)}
          </p>
          <div className="memory-actions">
            <button
              ref={editButton}
              type="button"
              className="btn btn-quiet"
              onClick={() => setEdited(entry.text)}
              {...focusPart("edit")}
            >
              {t("memory.edit")}
            </button>
            {/* One element in both looks, so that it keeps the keyboard focus between the two presses. */}
            <button
              type="button"
              className={armed ? "btn btn-danger" : "icon-btn memory-delete"}
              title={armed ? undefined : t("memory.delete")}
              aria-label={armed ? undefined : t("memory.delete")}
              onClick={remove}
              {...focusPart("delete")}
            >
              {armed ? t("memory.confirmDelete") : <IconTrash size={15} />}
            </button>
          </div>
        </>
      ) : (
        <NoteEditor ref={field} rows={3} aria-label={t("memory.edit")} text={edited} onText={setEdited} onSubmit={save}>
          <button type="submit" className="btn btn-primary" aria-busy={running}>
            {t("modules.save")}
          </button>
          <button type="button" className="btn" onClick={() => setEdited(undefined)}>
            {t("signin.cancel")}
          </button>
        </NoteEditor>
      )}
    </li>
  );
}

/** The focus goes to the end of the text when editing begins, and back to the Edit button when it ends. */
function useEditingFocus(editing: boolean) {
  const field = useRef<HTMLTextAreaElement>(null);
  const editButton = useRef<HTMLButtonElement>(null);
  useEffect(() => {
    if (!editing || !field.current) return;
    field.current.focus();
    field.current.selectionStart = field.current.value.length;
    return () => {
      if (document.activeElement === document.body) editButton.current?.focus({ preventScroll: true });
    };
  }, [editing]);
  return { field, editButton };
}

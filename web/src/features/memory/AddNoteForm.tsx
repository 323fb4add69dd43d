import { useI18n } from "../../i18n/I18nContext";
import { IconPlus } from "../../ui/icons";
import { Select } from "../../ui/Select";
import { addableMemoryKinds } from "../../workspace/memory/memoryResult";
import { NoteEditor } from "./NoteEditor";
import { type ChangeMemory, type NotePlace, useSingleChange } from "./noteActions";
import type { NoteDraft } from "./noteDrafts";

interface AddNoteFormProps {
  place: NotePlace;
  /** Kept by the page, so that it outlives a look at another tab. */
  draft: NoteDraft;
  onDraft: (change: (draft: NoteDraft) => NoteDraft) => void;
  onChange: ChangeMemory;
}

export function AddNoteForm({ place, draft, onDraft, onChange }: AddNoteFormProps) {
  const { t } = useI18n();
  const { text, kind } = draft;
  const [running, change] = useSingleChange(onChange);
  const blank = text.trim() === "";
  const add = async () => {
    if (blank || !(await change("add", { ...place, text, kind }))) return;
    // Whatever was typed while the CLI worked has not been saved.
    onDraft((typed) => (typed.text === text ? { ...typed, text: "" } : typed));
  };
  return (
    <NoteEditor
      rows={2}
      placeholder={t("memory.add.placeholder")}
      aria-label={t("memory.add.placeholder")}
      text={text}
      onText={(typed) => onDraft((last) => ({ ...last, text: typed }))}
      onSubmit={add}
    >
      <Select
        label={t("memory.kind.note")}
        value={kind}
        options={addableMemoryKinds}
        nameOf={(option) => t(`memory.kind.${option}`)}
        onChange={(chosen) => onDraft((last) => ({ ...last, kind: chosen }))}
      />
      <button type="submit" className="btn btn-primary" disabled={blank} aria-busy={running}>
        <IconPlus size={15} />
        {t("memory.add")}
      </button>
    </NoteEditor>
  );
}

import { useState } from "react";
import { useI18n } from "../../i18n/I18nContext";
import { IconPlus } from "../../ui/icons";
import { Select } from "../../ui/Select";
import { addableMemoryKinds, type MemoryKind } from "../../workspace/memory/memoryResult";
import { NoteEditor } from "./NoteEditor";
import { type ChangeMemory, type NotePlace, useSingleChange } from "./noteActions";

export function AddNoteForm({ place, onChange }: { place: NotePlace; onChange: ChangeMemory }) {
  const { t } = useI18n();
  const [text, setText] = useState("");
  const [kind, setKind] = useState<MemoryKind>("note");
  const [running, change] = useSingleChange(onChange);
  const blank = text.trim() === "";
  const add = async () => {
    if (blank || !(await change("add", { ...place, text, kind }))) return;
    // Whatever was typed while the CLI worked has not been saved.
    setText((typed) => (typed === text ? "" : typed));
  };
  return (
    <NoteEditor
      rows={2}
      placeholder={t("memory.add.placeholder")}
      aria-label={t("memory.add.placeholder")}
      text={text}
      onText={setText}
      onSubmit={add}
    >
      <Select
        label={t("memory.kind.note")}
        value={kind}
        options={addableMemoryKinds}
        nameOf={(option) => t(`memory.kind.${option}`)}
        onChange={setKind}
      />
      <button type="submit" className="btn btn-primary" disabled={blank} aria-busy={running}>
        <IconPlus size={15} />
        {t("memory.add")}
      </button>
    </NoteEditor>
  );
}

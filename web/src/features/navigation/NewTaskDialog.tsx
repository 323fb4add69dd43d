import { useEffect, useId, useRef, useState } from "react";
import { createWorkspace, pickFolder } from "../../backend/commands";
import { errorText } from "../../base/errors";
import { basename } from "../../base/paths";
import { useI18n } from "../../i18n/I18nContext";
import { IconButton } from "../../ui/IconButton";
import { IconClose, IconFolder, IconFolderOpen } from "../../ui/icons";
import { Modal } from "../../ui/Modal";
import { ErrorNote } from "../../ui/Note";
import { ResultRow } from "./ResultRow";

const RECENT_SHOWN = 5;

interface NewTaskDialogProps {
  recent: readonly string[];
  onSelectProject: (folder: string) => void;
  onClose: () => void;
}

export function NewTaskDialog({ recent, onSelectProject, onClose }: NewTaskDialogProps) {
  const { t } = useI18n();
  const nameId = useId();
  const nameField = useRef<HTMLInputElement>(null);
  const [name, setName] = useState("");
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string>();

  // Disabling the controls drops the focus.
  useEffect(() => {
    if (!busy) nameField.current?.focus();
  }, [busy]);

  const open = (folder: string) => {
    onSelectProject(folder);
    onClose();
  };
  const openFrom = async (getFolder: () => Promise<string | null>) => {
    if (busy) return;
    setBusy(true);
    setError(undefined);
    try {
      const folder = await getFolder();
      if (folder) open(folder);
    } catch (failure) {
      setError(errorText(failure));
    }
    setBusy(false);
  };

  return (
    <Modal label={t("newTask.title")} className="new-task-modal" busy={busy} onClose={onClose}>
      <div>
        <div className="modal-head">
          <h2>{t("newTask.title")}</h2>
          <IconButton label={t("settings.close")} disabled={busy} onClick={() => onClose()}>
            <IconClose size={15} />
          </IconButton>
        </div>
        <p className="fine new-task-subtitle">{t("newTask.subtitle")}</p>
      </div>
      <section className="settings-section">
        <label className="label" htmlFor={nameId}>
          {t("newTask.workspaceTitle")}
        </label>
        <p className="fine new-task-hint">{t("newTask.workspaceHint")}</p>
        <form
          className="new-task-form"
          onSubmit={(event) => {
            event.preventDefault();
            openFrom(() => createWorkspace(name));
          }}
        >
          <input
            ref={nameField}
            id={nameId}
            className="field"
            placeholder={t("newTask.workspacePlaceholder")}
            value={name}
            disabled={busy}
            data-autofocus
            onChange={(event) => setName(event.target.value)}
          />
          <button type="submit" className="btn btn-primary" disabled={busy}>
            {t(busy ? "newTask.creating" : "newTask.createButton")}
          </button>
        </form>
      </section>
      <section className="settings-section">
        <span className="label">{t("newTask.folderTitle")}</span>
        <button
          type="button"
          className="btn new-task-folder-btn"
          disabled={busy}
          onClick={() => openFrom(() => pickFolder(t("workspace.chooseFolderTitle")))}
        >
          <IconFolderOpen size={15} />
          {t("newTask.chooseFolder")}
        </button>
      </section>
      {recent.length > 0 && (
        <section className="settings-section new-task-recent">
          <span className="label">{t("newTask.recentTitle")}</span>
          <div className="new-task-recent-list">
            {recent.slice(0, RECENT_SHOWN).map((folder) => (
              <ResultRow
                key={folder}
                className="new-task-recent-item"
                icon={IconFolder}
                label={basename(folder)}
                detail={folder}
                disabled={busy}
                onClick={() => open(folder)}
              />
            ))}
          </div>
        </section>
      )}
      {error !== undefined && <ErrorNote>{error}</ErrorNote>}
    </Modal>
  );
}

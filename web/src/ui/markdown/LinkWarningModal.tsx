import { useState } from "react";
import { openExternal, openPath } from "../../backend/commands";
import { errorText } from "../../base/errors";
import { useI18n } from "../../i18n/I18nContext";
import type { TranslationKey } from "../../i18n/keys";
import { classNames } from "../classNames";
import { IconButton } from "../IconButton";
import { IconClose, IconFile, IconWarning } from "../icons";
import { Modal } from "../Modal";
import { ErrorNote } from "../Note";
import { type LinkTarget, locationOf } from "./linkTarget";

function warningTexts({ type, risk }: LinkTarget): { title: TranslationKey; body: TranslationKey } {
  if (risk === "executable") {
    return {
      title: "links.titleExecutable",
      body: type === "url" ? "links.bodyExecutableUrl" : "links.bodyExecutableFile",
    };
  }
  const title = risk === "download" ? "links.titleDownload" : "links.titleFile";
  if (type === "url") return { title, body: "links.bodyDownloadUrl" };
  return { title, body: risk === "download" ? "links.bodyDownloadFile" : "links.bodyFile" };
}

interface LinkWarningModalProps {
  target: LinkTarget;
  cwd: string | null | undefined;
  onClose: () => void;
}

/** Shows where a link really leads, whatever its label said, and hands it to the desktop only on request. */
export function LinkWarningModal({ target, cwd, onClose }: LinkWarningModalProps) {
  const { t } = useI18n();
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string>();
  const { title, body } = warningTexts(target);
  const executable = target.risk === "executable";

  async function open() {
    setBusy(true);
    setError(undefined);
    try {
      await (target.type === "url" ? openExternal(target.url) : openPath(target.path, cwd));
      onClose();
    } catch (failure) {
      setError(errorText(failure));
    } finally {
      setBusy(false);
    }
  }

  return (
    <Modal label={t(title)} className="link-warning-modal" busy={busy} onClose={onClose}>
      <div className="modal-head">
        <span className={classNames("link-warning-icon", executable && "link-warning-icon-exec")}>
          {executable ? <IconWarning size={20} /> : <IconFile size={20} />}
        </span>
        <h2>{t(title)}</h2>
        <IconButton label={t("dialog.dismiss")} disabled={busy} onClick={onClose}>
          <IconClose />
        </IconButton>
      </div>
      <p className="link-warning-body">{t(body)}</p>
      <pre className="link-warning-target">{locationOf(target)}</pre>
      {error !== undefined && <ErrorNote>{t("links.openFailed", { message: error })}</ErrorNote>}
      <div className="row link-warning-actions">
        <button type="button" className="btn" data-autofocus disabled={busy} onClick={onClose}>
          {t("links.cancel")}
        </button>
        <button type="button" className="btn btn-primary" disabled={busy} onClick={open}>
          {t("links.openAnyway")}
        </button>
      </div>
    </Modal>
  );
}

import { useRef, useState } from "react";
import { basename, extensionOf } from "../../base/paths";
import { useI18n } from "../../i18n/I18nContext";
import { moveMenuFocus } from "../../ui/arrowKeys";
import { classNames } from "../../ui/classNames";
import { DiffStats } from "../../ui/DiffStats";
import { FileBadge } from "../../ui/FileBadge";
import { useFocusTrap } from "../../ui/useFocusTrap";
import type { FilePickerProps } from "./FileTreePane";
import { filterFiles, isSelected } from "./reviewFiles";

function folderLabel(path: string, projectName: string): string {
  const lastSlash = path.lastIndexOf("/");
  return lastSlash > 0 ? `${projectName}/${path.slice(0, lastSlash)}` : projectName;
}

export function JumpPopover({ files, projectName, selectedToolId, onJump }: FilePickerProps & { projectName: string }) {
  const { t } = useI18n();
  const [query, setQuery] = useState("");
  const popover = useRef<HTMLDivElement>(null);
  useFocusTrap(popover);
  const found = filterFiles(files, query);
  const title = t("review.jumpToFile");
  return (
    <div
      ref={popover}
      className="floating-card review-popover review-jump"
      role="dialog"
      aria-label={title}
      tabIndex={-1}
      onKeyDown={moveMenuFocus}
    >
      <input
        className="field"
        data-autofocus
        value={query}
        placeholder={title}
        aria-label={title}
        spellCheck={false}
        onChange={(event) => setQuery(event.target.value)}
      />
      <div className="review-jump-list">
        {found.length === 0 && <p className="review-jump-empty fine">{t("search.empty")}</p>}
        {found.map((file) => (
          <button
            key={file.path}
            type="button"
            className={classNames("review-popover-item", isSelected(file, selectedToolId) && "active")}
            title={file.path}
            onClick={() => onJump(file)}
          >
            <FileBadge extension={extensionOf(file.path)} />
            <span className="inspector-file-title">
              <span className="truncate">{basename(file.path)}</span>
              <span className="inspector-file-place truncate">{folderLabel(file.path, projectName)}</span>
            </span>
            <DiffStats added={file.added} removed={file.removed} />
          </button>
        ))}
      </div>
    </div>
  );
}

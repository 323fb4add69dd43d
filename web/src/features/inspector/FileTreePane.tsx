import { useState } from "react";
import { extensionOf } from "../../base/paths";
import { useI18n } from "../../i18n/I18nContext";
import { moveMenuFocus } from "../../ui/arrowKeys";
import { classNames } from "../../ui/classNames";
import { FileBadge } from "../../ui/FileBadge";
import { IconChevronDown, IconChevronRight, IconFolder, IconFolderOpen } from "../../ui/icons";
import { buildFileTree, type FileTreeNode } from "./fileTree";
import { filterFiles, isSelected, type ReviewFile } from "./reviewFiles";

export interface FilePickerProps {
  files: readonly ReviewFile[];
  selectedToolId: string | null | undefined;
  onJump: (file: ReviewFile) => void;
}

interface BranchProps extends Omit<FilePickerProps, "files"> {
  node: FileTreeNode;
  depth: number;
}

function FolderRow({ node, depth, ...picking }: BranchProps) {
  const [open, setOpen] = useState(true);
  return (
    <>
      <button
        type="button"
        className="review-tree-row review-tree-folder"
        style={{ paddingLeft: 8 + 12 * depth }}
        title={node.fullPath}
        aria-expanded={open}
        onClick={() => setOpen(!open)}
      >
        {open ? <IconChevronDown size={12} /> : <IconChevronRight size={12} />}
        {open ? <IconFolderOpen size={14} /> : <IconFolder size={14} />}
        <span className="truncate">{node.name}</span>
      </button>
      {open && <FolderContents node={node} depth={depth + 1} {...picking} />}
    </>
  );
}

function FileRow({ node: { name, file }, depth, selectedToolId, onJump }: BranchProps) {
  if (!file) return null;
  const active = isSelected(file, selectedToolId);
  return (
    <button
      type="button"
      className={classNames("review-tree-row", active && "active")}
      style={{ paddingLeft: 10 + 12 * depth }}
      title={file.path}
      aria-current={active}
      onClick={() => onJump(file)}
    >
      <FileBadge extension={extensionOf(name)} />
      <span className="truncate">{name}</span>
      <span className={classNames("review-status", file.status === "A" ? "added" : "modified")}>{file.status}</span>
    </button>
  );
}

function FolderContents({ node, ...branch }: BranchProps) {
  const { lang } = useI18n();
  const children = [...node.children.values()].sort((a, b) => a.name.localeCompare(b.name, lang));
  return (
    <>
      {children.map((child) => child.children.size > 0 && <FolderRow key={child.name} node={child} {...branch} />)}
      {children.map((child) => child.file && <FileRow key={child.name} node={child} {...branch} />)}
    </>
  );
}

interface FileTreePaneProps extends FilePickerProps {
  filter: string;
  onFilter: (filter: string) => void;
}

export function FileTreePane({ files, filter, onFilter, ...picking }: FileTreePaneProps) {
  const { t } = useI18n();
  const shown = filterFiles(files, filter);
  return (
    <nav className="review-tree" aria-label={t("review.changes")} onKeyDown={moveMenuFocus}>
      <input
        className="field"
        value={filter}
        placeholder={t("review.filterPlaceholder")}
        aria-label={t("review.filterPlaceholder")}
        spellCheck={false}
        onChange={(event) => onFilter(event.target.value)}
      />
      <div className="review-tree-head">
        {t("review.changes")} <span className="module-pill">{shown.length}</span>
      </div>
      <div className="review-tree-rows">
        <FolderContents node={buildFileTree(shown)} depth={0} {...picking} />
      </div>
    </nav>
  );
}

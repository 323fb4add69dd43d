import { memo, useEffect, useEffectEvent, useMemo, useRef } from "react";
import type { ChangeSummary } from "../../chat/changes";
import type { ToolBlock } from "../../chat/state";
import { useI18n } from "../../i18n/I18nContext";
import { classNames } from "../../ui/classNames";
import { FileCard } from "./FileCard";
import { FileTreePane } from "./FileTreePane";
import { glideToCard } from "./glideToCard";
import { ReviewToolbar } from "./ReviewToolbar";
import { isSelected, type ReviewFile, reviewFiles } from "./reviewFiles";
import type { ReviewView, ReviewViewChange } from "./reviewView";

/** The files after these are drawn only when they come into view, so that a large review opens at once. */
const FILES_DRAWN_AT_ONCE = 12;

interface ReviewTabProps {
  changes: ChangeSummary;
  /** The writes and edits that succeeded. */
  edits: readonly ToolBlock[];
  projectName: string;
  selectedToolId: string | null | undefined;
  view: ReviewView;
  onChange: (change: ReviewViewChange) => void;
  onSelectTool: (toolId: string) => void;
  onCommitOrPush: () => void;
}

export const ReviewTab = memo(function ReviewTab(props: ReviewTabProps) {
  const { changes, edits, projectName, selectedToolId, view, onChange, onSelectTool, onCommitOrPush } = props;
  const { t } = useI18n();
  const files = useMemo(() => reviewFiles(changes, edits), [changes, edits]);
  const list = useRef<HTMLDivElement>(null);

  function reveal(file: ReviewFile) {
    onChange({ path: file.path, collapse: false });
    scrollTo(file);
  }
  function scrollTo(file: ReviewFile) {
    if (list.current) glideToCard(list.current, files.indexOf(file));
  }
  function onJump(file: ReviewFile) {
    onSelectTool(file.toolId);
    reveal(file);
  }
  // The transcript and the composer open the review at a change by selecting its tool call. Coming back from another
  // tab selects nothing anew, and leaves a collapsed file as it is.
  const lastSelected = useRef(selectedToolId);
  const revealSelected = useEffectEvent(() => {
    const file = files.find((candidate) => isSelected(candidate, selectedToolId));
    if (file && selectedToolId === lastSelected.current) scrollTo(file);
    else if (file) reveal(file);
    lastSelected.current = selectedToolId;
  });
  useEffect(() => {
    if (selectedToolId) revealSelected();
  }, [selectedToolId]);

  const picking = { files, selectedToolId, onJump };
  return (
    <>
      <ReviewToolbar
        {...picking}
        totals={changes}
        projectName={projectName}
        view={view}
        onChange={onChange}
        onCommitOrPush={onCommitOrPush}
      />
      <div className={classNames("review-body", view.treeShown && "with-tree")}>
        <div ref={list} className="review-files inspector-list">
          {files.length === 0 && <p className="inspector-empty">{t("inspector.noChanges")}</p>}
          {files.map((file, index) => (
            <FileCard
              key={file.path}
              path={file.path}
              added={file.added}
              removed={file.removed}
              rows={file.rows}
              active={isSelected(file, selectedToolId)}
              collapsed={view.collapsed.has(file.path)}
              deferred={index >= FILES_DRAWN_AT_ONCE}
              layout={view.layout}
              whitespace={view.whitespace}
              wrap={view.wrap}
              onChange={onChange}
            />
          ))}
        </div>
        {view.treeShown && (
          <FileTreePane {...picking} filter={view.treeFilter} onFilter={(treeFilter) => onChange({ treeFilter })} />
        )}
      </div>
    </>
  );
});

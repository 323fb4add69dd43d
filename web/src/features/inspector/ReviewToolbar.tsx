import { useRef, useState } from "react";
import type { LineCounts } from "../../chat/changes";
import { useI18n } from "../../i18n/I18nContext";
import { DiffStats } from "../../ui/DiffStats";
import { IconButton } from "../../ui/IconButton";
import {
  IconCollapse,
  IconCommit,
  IconFileSearch,
  IconFileTree,
  IconHistory,
  IconList,
  IconViewSplit,
  IconViewStacked,
} from "../../ui/icons";
import { useDismiss } from "../../ui/useDismiss";
import type { FilePickerProps } from "./FileTreePane";
import { JumpPopover } from "./JumpPopover";
import type { ReviewView, ReviewViewChange } from "./reviewView";
import { ViewMenu } from "./ViewMenu";

interface ReviewToolbarProps extends FilePickerProps {
  totals: LineCounts;
  projectName: string;
  view: ReviewView;
  onChange: (change: ReviewViewChange) => void;
  onCommitOrPush: () => void;
}

export function ReviewToolbar({
  files,
  totals,
  projectName,
  selectedToolId,
  view,
  onChange,
  onJump,
  onCommitOrPush,
}: ReviewToolbarProps) {
  const { t } = useI18n();
  const [popover, setPopover] = useState<"view" | "jump">();
  const close = () => setPopover(undefined);
  const popoverArea = useRef<HTMLDivElement>(null);
  useDismiss(popoverArea, close, popover !== undefined);
  const opener = (name: "view" | "jump") => ({
    active: popover === name,
    "aria-expanded": popover === name,
    onClick: () => setPopover(popover === name ? undefined : name),
  });
  const lastTurn = view.scope === "turn";
  const allCollapsed = files.length > 0 && files.every((file) => view.collapsed.has(file.path));

  return (
    <div className="review-toolbar">
      <button type="button" className="btn review-scope" onClick={() => onChange({ scope: lastTurn ? "all" : "turn" })}>
        {lastTurn ? <IconHistory size={14} /> : <IconList size={14} />}
        <span className="truncate">{t(lastTurn ? "review.lastTurn" : "review.allChanges")}</span>
      </button>
      <DiffStats added={totals.added} removed={totals.removed} />
      <div ref={popoverArea} className="review-popover-area">
        <IconButton label={t("review.view")} aria-haspopup="menu" {...opener("view")}>
          {view.layout === "split" ? <IconViewSplit /> : <IconViewStacked />}
        </IconButton>
        <IconButton label={t("review.jumpToFile")} aria-haspopup="dialog" {...opener("jump")}>
          <IconFileSearch />
        </IconButton>
        {popover === "view" && <ViewMenu view={view} onChange={onChange} onClose={close} />}
        {popover === "jump" && (
          <JumpPopover
            files={files}
            projectName={projectName}
            selectedToolId={selectedToolId}
            onJump={(file) => {
              close();
              onJump(file);
            }}
          />
        )}
      </div>
      <IconButton
        label={t(allCollapsed ? "review.expandAll" : "review.collapseAll")}
        onClick={() => onChange({ collapsed: new Set(allCollapsed ? [] : files.map((file) => file.path)) })}
      >
        <IconCollapse />
      </IconButton>
      <IconButton
        label={t(view.treeShown ? "review.hideFileTree" : "review.showFileTree")}
        active={view.treeShown}
        onClick={() => onChange({ treeShown: !view.treeShown })}
      >
        <IconFileTree />
      </IconButton>
      <button
        type="button"
        className="btn review-commit"
        title={t("review.commitOrPush")}
        aria-label={t("review.commitOrPush")}
        disabled={files.length === 0}
        onClick={() => onCommitOrPush()}
      >
        <IconCommit size={15} />
        <span className="review-commit-label">{t("review.commitOrPush")}</span>
      </button>
    </div>
  );
}

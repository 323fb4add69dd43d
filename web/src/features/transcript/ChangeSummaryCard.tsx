import { useState } from "react";
import type { ChangeSummary } from "../../chat/changes";
import { useI18n } from "../../i18n/I18nContext";
import { DiffStats } from "../../ui/DiffStats";
import { FilePath } from "../../ui/FilePath";
import { IconFileEdit } from "../../ui/icons";
import { Chevron } from "./Chevron";

const FOLDED_FILES = 3;

interface ChangeSummaryCardProps {
  summary: ChangeSummary;
  onReview: () => void;
  onOpenFile: (toolId: string) => void;
}

export function ChangeSummaryCard({ summary, onReview, onOpenFile }: ChangeSummaryCardProps) {
  const { t } = useI18n();
  const [expanded, setExpanded] = useState(false);
  const { files } = summary;
  const further = files.length - FOLDED_FILES;
  return (
    <div className="artifact-card">
      <div className="artifact-card-head">
        <IconFileEdit />
        <strong className="truncate">{t("tool.editedFiles", { count: files.length })}</strong>
        <DiffStats added={summary.added} removed={summary.removed} />
        <button type="button" className="btn" onClick={onReview}>
          {t("tool.review")}
        </button>
      </div>
      {(expanded ? files : files.slice(0, FOLDED_FILES)).map(({ path, added, removed, toolId }) => (
        <button key={path} type="button" className="artifact-card-file" title={path} onClick={() => onOpenFile(toolId)}>
          <FilePath path={path} />
          <DiffStats added={added} removed={removed} />
        </button>
      ))}
      {further > 0 && (
        <button
          type="button"
          className="artifact-card-more"
          aria-expanded={expanded}
          onClick={() => setExpanded(!expanded)}
        >
          {expanded ? t("tool.showLessFiles") : t("tool.showMoreFiles", { count: further })}
          <Chevron open={expanded} />
        </button>
      )}
    </div>
  );
}

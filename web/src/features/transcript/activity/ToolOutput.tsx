import { withPositions } from "../../../base/lists";
import { classifyDiff, type DiffLine } from "../../../chat/diffLines";
import type { ToolBlock } from "../../../chat/state";
import { useI18n } from "../../../i18n/I18nContext";
import { showText } from "../../../ui/longText/LongText";
import { ScrollPane } from "../ScrollPane";
import { toolStepLabel } from "./steps";

const LINE_CLASSES: Partial<Record<DiffLine["kind"], string>> = { add: "diff-add", del: "diff-del", hunk: "diff-hunk" };

export function ToolOutput({ tool: { name, diff, output } }: { tool: ToolBlock }) {
  const { t } = useI18n();
  if (!diff && !output?.trim()) return <p className="tool-output tool-empty">{t("tool.noOutput")}</p>;
  return (
    <ScrollPane className={diff ? "tool-output tool-diff" : "tool-output"} label={toolStepLabel(name, t)}>
      {diff
        ? withPositions(classifyDiff(diff)).map(([position, { kind, text }]) => (
            <span key={position} className={LINE_CLASSES[kind]}>{`${text}\n`}</span>
          ))
        : showText(output ?? "")}
    </ScrollPane>
  );
}

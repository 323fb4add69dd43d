import { memo, useContext } from "react";
import { parseTodoList } from "../../../agent/statusPayloads";
import { isHtmlPath } from "../../../base/paths";
import { readText } from "../../../base/read";
import { collapseWhiteSpace, cutText } from "../../../base/text";
import { isFileChange } from "../../../chat/changes";
import type { ToolBlock } from "../../../chat/state";
import { summarizeToolCall } from "../../../chat/toolSummary";
import { useI18n } from "../../../i18n/I18nContext";
import { IconCheckCircle, IconErrorCircle, IconGlobe } from "../../../ui/icons";
import { showText } from "../../../ui/longText/LongText";
import { DialogCard } from "../dialogs/DialogCard";
import { TimelineContext } from "../TimelineContext";
import { TodoList } from "../tasks/TodoList";
import { isShellTool, parseExitCode, terminalState, toolFilePill, toolStepLabel } from "./steps";
import { TerminalBlock } from "./TerminalBlock";
import { ToolOutput } from "./ToolOutput";

/** More than the widest line can show; the rest of a long thought need not be laid out at every delta. */
const PREVIEW_LENGTH = 1000;

interface StepProps {
  stepKey: string;
  /** Whether the user has opened or closed the step, if either. */
  choice: boolean | undefined;
  onChoose: (stepKey: string, open: boolean) => void;
}

function StatusIcon({ status }: { status: ToolBlock["status"] }) {
  if (status === "done") return <IconCheckCircle size={14} className="step-ok" />;
  return status === "error" ? <IconErrorCircle size={14} className="step-err" /> : <span className="step-spinner" />;
}

export const ThinkingStep = memo(function ThinkingStep(props: StepProps & { text: string; working: boolean }) {
  const { text, working, stepKey, choice: open = false, onChoose } = props;
  const { t } = useI18n();
  const preview = collapseWhiteSpace(cutText(text.trimStart(), PREVIEW_LENGTH));
  return (
    <div className="timeline-step">
      <button type="button" className="timeline-row" aria-expanded={open} onClick={() => onChoose(stepKey, !open)}>
        <StatusIcon status={working ? "running" : "done"} />
        <span className="timeline-label">{t("timeline.thought")}</span>
        {preview && <span className="thinking-preview truncate">· {preview}</span>}
      </button>
      {open && <p className="timeline-detail thinking-text">{showText(text)}</p>}
    </div>
  );
});

function ToolDetail({ tool }: { tool: ToolBlock }) {
  if (isShellTool(tool.name)) {
    return (
      <TerminalBlock
        shell={tool.name}
        command={readText(tool.args.command) ?? ""}
        output={tool.output ?? ""}
        state={terminalState(tool.status)}
        exitCode={tool.status === "error" ? parseExitCode(tool.output) : undefined}
      />
    );
  }
  const todos = tool.name === "todowrite" ? parseTodoList(tool.args.todos) : undefined;
  return todos?.length ? <TodoList todos={todos} /> : <ToolOutput tool={tool} />;
}

export const ToolStep = memo(function ToolStep({ tool, stepKey, choice, onChoose }: StepProps & { tool: ToolBlock }) {
  const { t } = useI18n();
  const { byTool, firstQuestion, onAnswer, openBrowser } = useContext(TimelineContext);
  const dialogs = byTool.get(tool.id);
  const open = choice ?? dialogs !== undefined;
  const label = toolStepLabel(tool.name, t);
  const summary = summarizeToolCall(tool.name, tool.args);
  const pill = toolFilePill(tool);
  return (
    <div className={`timeline-step timeline-step-${tool.status}`}>
      <div className="timeline-head">
        <button
          type="button"
          className="timeline-row"
          title={summary || label}
          aria-expanded={open}
          onClick={() => onChoose(stepKey, !open)}
        >
          <StatusIcon status={tool.status} />
          <span className="timeline-label truncate">{label}</span>
          {pill && <span className="timeline-pill truncate">{pill}</span>}
        </button>
        {isFileChange(tool) && isHtmlPath(summary) && (
          <button type="button" className="timeline-open" onClick={() => openBrowser(summary)}>
            <IconGlobe size={13} />
            {t("browser.openInApp")}
          </button>
        )}
      </div>
      {dialogs && (
        <div className="timeline-detail question-stack">
          {dialogs.map((dialog) => (
            <DialogCard key={dialog.id} dialog={dialog} first={dialog.id === firstQuestion} onAnswer={onAnswer} />
          ))}
        </div>
      )}
      {open && !dialogs && (
        <div className="timeline-detail">
          <ToolDetail tool={tool} />
        </div>
      )}
    </div>
  );
});

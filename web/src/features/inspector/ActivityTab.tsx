import { memo } from "react";
import { withPositions } from "../../base/lists";
import type { ToolBlock } from "../../chat/state";
import { summarizeToolCall } from "../../chat/toolSummary";
import { useI18n } from "../../i18n/I18nContext";
import { IconTerminal } from "../../ui/icons";
import { SCROLLABLE } from "../../ui/scrollable";

const ActivityCard = memo(function ActivityCard({ tool: { name, args, status, output } }: { tool: ToolBlock }) {
  const summary = summarizeToolCall(name, args);
  return (
    <article className="inspector-card">
      <div className="inspector-card-head">
        <IconTerminal size={15} />
        <strong className="inspector-tool-name truncate">{name}</strong>
        <span className={`module-pill tool-status-${status}`}>{status}</span>
      </div>
      {summary && (
        <p className="inspector-tool-summary truncate" title={summary}>
          {summary}
        </p>
      )}
      {output && (
        <pre className="inspector-pre" {...SCROLLABLE}>
          {output}
        </pre>
      )}
    </article>
  );
});

export const ActivityTab = memo(function ActivityTab({ tools }: { tools: readonly ToolBlock[] }) {
  const { t } = useI18n();
  // Calls are only ever appended and their ids are the agent's to choose, so the position is the better key.
  return (
    <div className="inspector-list">
      {tools.length === 0 && <p className="inspector-empty">{t("inspector.noActivity")}</p>}
      {withPositions(tools).map(([position, tool]) => (
        <ActivityCard key={position} tool={tool} />
      ))}
    </div>
  );
});

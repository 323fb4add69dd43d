import { memo } from "react";
import { withPositions } from "../../base/lists";
import { basename, extensionOf, isHtmlPath } from "../../base/paths";
import { readText } from "../../base/read";
import type { ToolBlock } from "../../chat/state";
import { summarizeToolCall } from "../../chat/toolSummary";
import { useI18n } from "../../i18n/I18nContext";
import { FileBadge } from "../../ui/FileBadge";
import { IconGlobe } from "../../ui/icons";
import { SCROLLABLE } from "../../ui/scrollable";

interface ArtifactProps {
  onOpenBrowser: (path: string) => void;
}

function isArtifact({ name, args }: ToolBlock): boolean {
  return (name === "write" || name === "edit") && /\.(?:md|txt|html|json)$/i.test(summarizeToolCall(name, args));
}

const ArtifactCard = memo(function ArtifactCard({ tool, onOpenBrowser }: ArtifactProps & { tool: ToolBlock }) {
  const { t } = useI18n();
  const path = summarizeToolCall(tool.name, tool.args);
  const content = readText(tool.args.content) ?? (tool.diff || tool.output);
  return (
    <article className="inspector-card">
      <div className="inspector-card-head">
        <FileBadge extension={extensionOf(path)} />
        <span className="inspector-file-title" title={path}>
          <strong className="truncate">{basename(path)}</strong>
          <span className="inspector-file-place truncate">{path}</span>
        </span>
        {isHtmlPath(path) && (
          <button type="button" className="btn" onClick={() => onOpenBrowser(path)}>
            <IconGlobe size={14} />
            {t("browser.openInApp")}
          </button>
        )}
      </div>
      {content && (
        <pre className="inspector-pre" {...SCROLLABLE}>
          {content}
        </pre>
      )}
    </article>
  );
});

export const ArtifactTab = memo(function ArtifactTab({
  tools,
  onOpenBrowser,
}: ArtifactProps & { tools: readonly ToolBlock[] }) {
  const { t } = useI18n();
  const artifacts = tools.filter(isArtifact);
  return (
    <div className="inspector-list">
      {artifacts.length === 0 && <p className="inspector-empty">{t("inspector.noArtifacts")}</p>}
      {withPositions(artifacts).map(([position, tool]) => (
        <ArtifactCard key={position} tool={tool} onOpenBrowser={onOpenBrowser} />
      ))}
    </div>
  );
});

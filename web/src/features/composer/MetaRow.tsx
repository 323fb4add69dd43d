import { basename } from "../../base/paths";
import { useI18n } from "../../i18n/I18nContext";
import { IconBranch, IconFolder, IconMonitor } from "../../ui/icons";
import type { ComposerProps } from "./composerProps";
import { contextPercent } from "./popovers/contextFigures";
import type { Popovers } from "./popovers/usePopovers";

type MetaRowProps = { popovers: Popovers } & Pick<
  ComposerProps,
  "project" | "git" | "workspaceMode" | "backgroundStatus" | "contextStats" | "onChangeFolder"
>;

/** Where the agent works, and how full its context is. */
export function MetaRow({
  project,
  git,
  workspaceMode,
  backgroundStatus,
  contextStats,
  popovers,
  onChangeFolder,
}: MetaRowProps) {
  const { t } = useI18n();
  const percent = contextPercent(contextStats);
  return (
    <div className="composer-meta">
      <div className="composer-meta-left">
        <span className="meta-tag">
          <IconMonitor size={13} />
          <span className="truncate">
            {workspaceMode === "cowork" && `${t("sidebar.cowork")} · `}
            {t("composer.local")}
          </span>
        </span>
        <button type="button" className="meta-link" title={project} onClick={() => onChangeFolder()}>
          <IconFolder size={13} />
          <span className="truncate">{basename(project)}</span>
        </button>
        {git?.branch && (
          <span className="meta-tag meta-branch" title={git.branch}>
            <IconBranch size={13} />
            <span className="truncate">{git.dirty > 0 ? `${git.branch}*` : git.branch}</span>
          </span>
        )}
        {backgroundStatus && (
          <span className="meta-tag" title={backgroundStatus}>
            <span className="composer-bg-dot" />
            <span className="truncate">{backgroundStatus}</span>
          </span>
        )}
      </div>
      <button
        type="button"
        title={t("context.title")}
        aria-label={`${t("context.title")} ${percent}%`}
        {...popovers.trigger("context", "meta-context")}
      >
        <span className="meta-context-bar">
          <span className="meta-context-fill" style={{ width: `${percent}%` }} />
        </span>
        {percent}%
      </button>
    </div>
  );
}

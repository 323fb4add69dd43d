import { useI18n } from "../../../i18n/I18nContext";
import { moveMenuFocus } from "../../../ui/arrowKeys";
import { classNames } from "../../../ui/classNames";
import { DiffStats } from "../../../ui/DiffStats";
import { FilePath } from "../../../ui/FilePath";
import type { ComposerProps } from "../composerProps";
import { Popover } from "./Popover";
import type { Popovers } from "./usePopovers";

type ChangesPillProps = Pick<ComposerProps, "changes" | "running" | "onOpenChanges"> & { popovers: Popovers };

/** The files that the conversation changed: their number, and the popover that lists them. */
export function ChangesPill({ changes, running, popovers, onOpenChanges }: ChangesPillProps) {
  const { t } = useI18n();
  const summary = t("timeline.filesChanged", { count: changes.files.length });
  return (
    <div className="changes-pill-wrap">
      <button type="button" title={t("review.title")} {...popovers.trigger("changes", "changes-pill")}>
        <span className={classNames("changes-pill-spinner", running && "active")} />
        <span className="truncate">{summary}</span>
        <DiffStats added={changes.added} removed={changes.removed} />
      </button>
      {popovers.open?.name === "changes" && (
        <Popover
          anchor={popovers.open.trigger}
          align="center"
          className="changes-popover"
          role="menu"
          aria-label={summary}
          tabIndex={-1}
          data-autofocus
          onKeyDown={moveMenuFocus}
        >
          <div className="changes-popover-head">{summary}</div>
          <div className="changes-popover-list">
            {changes.files.map(({ path, added, removed, toolId }) => (
              <button
                key={path}
                type="button"
                role="menuitem"
                className="changes-popover-row"
                onClick={() => {
                  popovers.close();
                  onOpenChanges(toolId);
                }}
              >
                <FilePath className="changes-popover-path" path={path} />
                <DiffStats added={added} removed={removed} />
              </button>
            ))}
          </div>
        </Popover>
      )}
    </div>
  );
}

import { modelName } from "../../agent/models";
import { useI18n } from "../../i18n/I18nContext";
import { IconButton } from "../../ui/IconButton";
import { IconArrowUp, IconChevronDown, IconPaperclip, IconPlus, IconStop } from "../../ui/icons";
import { PERMISSION_MODES, thinkingLevelLabel } from "../../workspace/agentChoices";
import type { ComposerProps } from "./composerProps";
import { PermissionIcon } from "./popovers/PermissionPopover";
import type { Popovers } from "./popovers/usePopovers";

interface ComposerBarProps
  extends Pick<
    ComposerProps,
    "disabled" | "running" | "queued" | "mode" | "models" | "model" | "thinkingLevel" | "onStop"
  > {
  popovers: Popovers;
  canSend: boolean;
  onUpload: () => void;
}

/** The row of controls at the bottom of the form. */
export function ComposerBar(props: ComposerBarProps) {
  const { disabled, queued, mode, model, thinkingLevel, popovers } = props;
  const { t } = useI18n();
  const modeTitle = t((PERMISSION_MODES.find((choice) => choice.mode === mode) ?? PERMISSION_MODES[0]).title);
  const caret = <IconChevronDown className="composer-trigger-caret" size={12} />;

  return (
    <div className="composer-bar">
      <div className="composer-left">
        <button
          type="button"
          title={t("plus.workspaceFiles")}
          aria-label={t("plus.workspaceFiles")}
          disabled={disabled}
          {...popovers.trigger("plus", "composer-plus-btn")}
        >
          <IconPlus />
        </button>
        <IconButton label={t("chat.uploadFiles")} disabled={disabled} onClick={props.onUpload}>
          <IconPaperclip />
        </IconButton>
        <button
          type="button"
          title={t("topbar.permissions")}
          disabled={disabled}
          {...popovers.trigger("perm", "composer-trigger")}
        >
          <PermissionIcon mode={mode} size={15} />
          <span className="truncate">{modeTitle}</span>
          {caret}
        </button>
      </div>
      <div className="composer-right">
        {queued.length > 0 && <span className="queued">{t("chat.queued", { count: queued.length })}</span>}
        <button
          type="button"
          title={t("topbar.model")}
          disabled={disabled || props.models.length === 0}
          {...popovers.trigger("model", "composer-trigger composer-model-trigger")}
        >
          <span className="composer-model-name truncate">{model ? modelName(model) : "—"}</span>
          {thinkingLevel !== "off" && (
            <span className="composer-model-effort">{thinkingLevelLabel(thinkingLevel, t)}</span>
          )}
          {caret}
        </button>
        {props.running && (
          <button
            type="button"
            className="stop-btn"
            title={t("chat.stop")}
            aria-label={t("chat.stop")}
            onClick={() => props.onStop()}
          >
            <IconStop size={14} />
          </button>
        )}
        <button
          type="submit"
          className="btn-primary send-btn"
          title={t("chat.send")}
          aria-label={t("chat.send")}
          disabled={!props.canSend}
        >
          <IconArrowUp />
        </button>
      </div>
    </div>
  );
}

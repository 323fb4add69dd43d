import { useI18n } from "../../../i18n/I18nContext";
import { moveMenuFocus } from "../../../ui/arrowKeys";
import { classNames } from "../../../ui/classNames";
import { IconCheck, IconHand, IconShield } from "../../../ui/icons";
import { PERMISSION_MODES } from "../../../workspace/agentChoices";
import type { ComposerProps } from "../composerProps";
import { Popover } from "./Popover";
import type { PopoverProps } from "./usePopovers";

export function PermissionIcon({ mode, size }: Pick<ComposerProps, "mode"> & { size?: number }) {
  return mode === "ask" ? <IconHand size={size} /> : <IconShield size={size} />;
}

export function PermissionPopover({
  open,
  mode: current,
  onMode,
  onClose,
}: PopoverProps & Pick<ComposerProps, "mode" | "onMode">) {
  const { t } = useI18n();
  return (
    <Popover
      anchor={open.trigger}
      align="start"
      className="perm-popover"
      role="menu"
      aria-label={t("topbar.permissions")}
      tabIndex={-1}
      data-autofocus
      onKeyDown={moveMenuFocus}
    >
      {PERMISSION_MODES.map(({ mode, title, description }) => (
        <button
          key={mode}
          type="button"
          role="menuitemradio"
          className={classNames("perm-option", mode === "auto" && "perm-option-danger", mode === current && "active")}
          aria-checked={mode === current}
          onClick={() => {
            onClose();
            onMode(mode);
          }}
        >
          <span className="perm-opt-icon">
            <PermissionIcon mode={mode} />
          </span>
          <span className="perm-opt-body">
            <span className="perm-opt-title">{t(title)}</span>
            <span className="perm-opt-desc">{t(description)}</span>
          </span>
          {mode === current && <IconCheck className="perm-opt-check" />}
        </button>
      ))}
    </Popover>
  );
}

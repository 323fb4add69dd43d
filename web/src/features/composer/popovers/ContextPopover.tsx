import { useI18n } from "../../../i18n/I18nContext";
import { IconCompress } from "../../../ui/icons";
import type { ComposerProps } from "../composerProps";
import { contextPercent, splitContext } from "./contextFigures";
import { Popover } from "./Popover";
import type { PopoverProps } from "./usePopovers";

type ContextPopoverProps = PopoverProps &
  Pick<
    ComposerProps,
    "contextStats" | "commands" | "disabled" | "running" | "compacting" | "hasMessages" | "onCompact"
  >;

export function ContextPopover(props: ContextPopoverProps) {
  const { t } = useI18n();
  const percent = contextPercent(props.contextStats);
  const skillCount = props.commands.filter(({ source }) => source === "skill").length;
  const { systemPrompt, systemTools, skills, messages, other } = splitContext(percent, skillCount);
  const rows = [
    { dot: "sys", label: t("context.systemPrompt"), share: systemPrompt },
    { dot: "sys", label: t("context.systemTools"), share: systemTools },
    { dot: "sys", label: t("context.skills", { count: skillCount }), share: skillCount > 0 && percent > 0 ? "<1" : 0 },
    { dot: "msg", label: t("context.messages"), share: messages },
    { dot: "other", label: t("context.other"), share: other },
  ];

  return (
    <Popover
      anchor={props.open.trigger}
      align="end"
      className="context-popover"
      role="dialog"
      aria-label={t("context.title")}
      tabIndex={-1}
      data-autofocus
    >
      <div className="context-head">
        <span className="context-title">{t("context.title")}</span>
        <span className="context-pct">{percent}%</span>
      </div>
      <p className="context-desc">{t("context.desc")}</p>
      <div className="context-bar">
        <span className="context-seg seg-sys" style={{ width: `${systemPrompt + systemTools + skills}%` }} />
        <span className="context-seg seg-msg" style={{ width: `${messages}%` }} />
        <span className="context-seg seg-other" style={{ width: `${other}%` }} />
      </div>
      <div className="context-rows">
        {rows.map(({ dot, label, share }) => (
          <div key={label} className="context-row">
            <span className={`context-dot dot-${dot}`} />
            {label}
            <span className="context-row-val">{share}%</span>
          </div>
        ))}
      </div>
      <button
        type="button"
        className="btn btn-block context-compress-btn"
        disabled={props.disabled || props.running || props.compacting || !props.hasMessages}
        onClick={() => {
          props.onClose();
          props.onCompact();
        }}
      >
        <IconCompress size={14} />
        {t("context.compress")}
      </button>
    </Popover>
  );
}

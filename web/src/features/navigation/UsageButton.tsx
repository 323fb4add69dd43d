import { useEffect, useId, useRef, useState } from "react";
import type { UsageReport } from "../../backend/account";
import { formatDate, formatMoney } from "../../chat/format";
import { useI18n } from "../../i18n/I18nContext";
import { classNames } from "../../ui/classNames";
import { IconButton } from "../../ui/IconButton";
import { IconGauge } from "../../ui/icons";
import { useDismiss } from "../../ui/useDismiss";
import { usageShares } from "./usageShares";

/** Long enough for the pointer to cross the gap between the button and the popover. */
const LEAVE_DELAY_MS = 140;

/** Shows the usage popover while the pointer or the focus is on it, and keeps it after a click. */
export function UsageButton({ usage, onSettings }: { usage: UsageReport | null; onSettings: () => void }) {
  const { t } = useI18n();
  const popoverId = useId();
  const anchor = useRef<HTMLDivElement>(null);
  const [hover, setHover] = useState<"off" | "on" | "leaving">("off");
  const [pinned, setPinned] = useState(false);
  const shown = pinned || hover !== "off";

  useEffect(() => {
    if (hover !== "leaving") return;
    const timer = setTimeout(() => setHover("off"), LEAVE_DELAY_MS);
    return () => clearTimeout(timer);
  }, [hover]);
  const close = () => {
    setPinned(false);
    setHover("off");
  };
  useDismiss(anchor, close, pinned);
  const enter = () => setHover("on");
  const leave = () => setHover((was) => (was === "on" ? "leaving" : was));
  const hovering = { onMouseEnter: enter, onMouseLeave: leave, onFocus: enter, onBlur: leave };

  return (
    <div ref={anchor}>
      <IconButton
        label={t("usage.limitsTitle")}
        active={shown}
        aria-pressed={pinned}
        aria-describedby={shown ? popoverId : undefined}
        onClick={() => setPinned(!pinned)}
        {...hovering}
      >
        <IconGauge />
      </IconButton>
      {shown && (
        <div id={popoverId} className="floating-card usage-popover" role="tooltip" {...hovering}>
          <div className="usage-popover-head">
            <span className="usage-popover-title">
              {t("usage.limitsTitle")} · {usage?.plan?.label || t("usage.freeTier")}
            </span>
            <button
              type="button"
              className="usage-popover-link"
              onClick={() => {
                close();
                onSettings();
              }}
            >
              {t("usage.viewAll")}
            </button>
          </div>
          {usage ? <UsageFigures usage={usage} /> : <p className="usage-popover-empty">{t("topbar.usageUnknown")}</p>}
        </div>
      )}
    </div>
  );
}

function UsageFigures({ usage }: { usage: UsageReport }) {
  const { t, lang } = useI18n();
  const { left, used } = usageShares(usage);
  // A plan's end that reads as no date counts as none, rather than showing "Resets" and a blank.
  const periodEnd = usage.plan ? formatDate(usage.plan.period_end, lang) : "";
  const row = (label: string, micros: number, percent: number, fillClass: string | false) => (
    <div className="usage-popover-row">
      <div className="usage-popover-row-head">
        <span className="usage-popover-label">{label}</span>
        <span className="usage-popover-val">
          <span className="usage-popover-muted">{formatMoney(micros, lang)}</span> <strong>{percent}%</strong>
        </span>
      </div>
      <div className="usage-bar">
        <div className={classNames("usage-bar-fill", fillClass)} style={{ width: `${percent}%` }} />
      </div>
    </div>
  );
  return (
    <div className="usage-popover-rows">
      {row(t("settings.balance"), usage.balance_micros, left, usage.balance_micros <= 0 && "warn")}
      {row(t("settings.spent"), usage.spent_this_month_micros, used, "spent")}
      <p className="usage-popover-sub">
        {periodEnd
          ? t("usage.renewsOn", { date: periodEnd })
          : `${t("usage.dailyAllowance")}: ${formatMoney(usage.free_daily_micros, lang)}`}
      </p>
    </div>
  );
}

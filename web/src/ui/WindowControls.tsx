import { useEffect, useState } from "react";
import { windowClose, windowIsMaximized, windowMinimize, windowToggleMaximize } from "../backend/commands";
import { useI18n } from "../i18n/I18nContext";
import { classNames } from "./classNames";
import { type Icon, IconClose, IconMaximize, IconMinimize, IconRestore } from "./icons";

interface WindowButtonProps {
  label: string;
  icon: Icon;
  className?: string;
  /** A failure is ignored: the window staying as it is says enough. */
  run: () => Promise<void>;
}

function WindowButton({ label, icon: Drawing, className, run }: WindowButtonProps) {
  return (
    <button
      type="button"
      className={classNames("win-btn", className)}
      title={label}
      aria-label={label}
      onClick={() => run().catch(() => {})}
    >
      <Drawing size={15} />
    </button>
  );
}

/** The window has no frame of the system's, so these are its only buttons. */
export function WindowControls() {
  const { t } = useI18n();
  const [maximized, setMaximized] = useState(false);
  useEffect(() => {
    const refresh = () => windowIsMaximized().then(setMaximized, () => {});
    refresh();
    window.addEventListener("resize", refresh);
    return () => window.removeEventListener("resize", refresh);
  }, []);
  return (
    <fieldset className="win-controls">
      <WindowButton label={t("window.minimize")} icon={IconMinimize} run={windowMinimize} />
      <WindowButton
        label={t(maximized ? "window.restore" : "window.maximize")}
        icon={maximized ? IconRestore : IconMaximize}
        run={() => windowToggleMaximize().then(setMaximized)}
      />
      <WindowButton label={t("window.close")} icon={IconClose} className="win-btn-close" run={windowClose} />
    </fieldset>
  );
}

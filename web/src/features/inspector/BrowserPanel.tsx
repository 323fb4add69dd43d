import { memo, useState } from "react";
import { useI18n } from "../../i18n/I18nContext";
import { IconButton } from "../../ui/IconButton";
import { IconArrowLeft, IconArrowRight, IconClose, IconExternal, IconGlobe, IconReload } from "../../ui/icons";
import { ErrorNote } from "../../ui/Note";
import { frameableUrl } from "../../workspace/browser/address";
import {
  type BrowserHistory,
  canBrowserBack,
  canBrowserForward,
  currentBrowserEntry,
} from "../../workspace/browser/browserHistory";

// The framed page is untrusted. What is left out matters: no pop-ups, no downloads, no navigating the window.
// It may keep its own origin only because `frameableUrl` never lets that be the application's.
const FRAME_SANDBOX = "allow-scripts allow-same-origin allow-forms allow-pointer-lock allow-modals";
const FRAME_PERMISSIONS = "fullscreen; autoplay; gamepad";

export interface BrowserControls {
  nav: BrowserHistory;
  busy: boolean;
  error: string | null | undefined;
  onNavigate: (text: string) => void;
  onBack: () => void;
  onForward: () => void;
  onOpenSystem: (address: string) => void;
}

export const BrowserPanel = memo(function BrowserPanel(props: BrowserControls & { onClose: () => void }) {
  const { nav, busy, error, onNavigate, onBack, onForward, onOpenSystem, onClose } = props;
  const { t } = useI18n();
  const entry = currentBrowserEntry(nav);
  const framed = entry && frameableUrl(entry.url, window.location.origin);
  const [reloads, setReloads] = useState(0);
  const [field, setField] = useState({ entry, text: entry?.label ?? "" });
  if (field.entry?.url !== entry?.url || field.entry?.label !== entry?.label)
    setField({ entry, text: entry?.label ?? "" });

  return (
    <div className="browser-panel">
      <form
        className="browser-bar"
        onSubmit={(event) => {
          event.preventDefault();
          if (field.text.trim()) onNavigate(field.text);
        }}
      >
        <IconButton label={t("browser.back")} disabled={!canBrowserBack(nav)} onClick={() => onBack()}>
          <IconArrowLeft />
        </IconButton>
        <IconButton label={t("browser.forward")} disabled={!canBrowserForward(nav)} onClick={() => onForward()}>
          <IconArrowRight />
        </IconButton>
        <IconButton label={t("browser.reload")} disabled={!framed} onClick={() => setReloads(reloads + 1)}>
          <IconReload />
        </IconButton>
        <input
          className="field browser-address"
          aria-label={t("browser.address")}
          placeholder={t("browser.addressPlaceholder")}
          spellCheck={false}
          autoCapitalize="off"
          autoCorrect="off"
          value={field.text}
          onChange={(event) => setField({ entry, text: event.target.value })}
        />
        <IconButton label={t("browser.openSystem")} disabled={!entry} onClick={() => entry && onOpenSystem(entry.url)}>
          <IconExternal />
        </IconButton>
        <IconButton label={t("settings.close")} onClick={() => onClose()}>
          <IconClose />
        </IconButton>
      </form>
      {error && <ErrorNote className="browser-error">{error}</ErrorNote>}
      {framed ? (
        <>
          <iframe
            key={`${reloads} ${framed}`}
            className="browser-frame"
            title={t("browser.frameTitle")}
            sandbox={FRAME_SANDBOX}
            allow={FRAME_PERMISSIONS}
            referrerPolicy="no-referrer"
            src={framed}
          />
          <p className="browser-hint">{t("browser.framingHint")}</p>
        </>
      ) : (
        <div className="browser-empty">
          <IconGlobe size={24} />
          <h2>{t("browser.emptyTitle")}</h2>
          <p className="fine">{busy ? "…" : t("browser.emptyBody")}</p>
        </div>
      )}
    </div>
  );
});

import { type ReactNode, useRef, useState } from "react";
import { useI18n } from "../../i18n/I18nContext";
import { DragRegion } from "../../ui/DragRegion";
import { useEscape } from "../../ui/useDismiss";
import { useFocusTrap } from "../../ui/useFocusTrap";
import { useTwoClickConfirm } from "../../ui/useTwoClickConfirm";
import { WindowControls } from "../../ui/WindowControls";
import type { SettingsTab } from "../../workspace/places";
import { AppearancePage, type AppearancePageProps } from "./pages/AppearancePage";
import { ExtensionManagementPage } from "./pages/ExtensionManagementPage";
import { GeneralPage, type GeneralPageProps } from "./pages/GeneralPage";
import { GitPage, type GitPageProps } from "./pages/GitPage";
import { IndexPage, type IndexPageProps } from "./pages/IndexPage";
import { MemorySettingsPage, type MemorySettingsPageProps } from "./pages/MemorySettingsPage";
import { ModelsPage, type ModelsPageProps } from "./pages/ModelsPage";
import { ProfilePage, type ProfilePageProps } from "./pages/ProfilePage";
import { RuntimePage, type RuntimePageProps } from "./pages/RuntimePage";
import { ShortcutsPage, type ShortcutsPageProps } from "./pages/ShortcutsPage";
import { SettingsNav } from "./SettingsNav";

export interface SettingsPageProps
  extends AppearancePageProps,
    GeneralPageProps,
    GitPageProps,
    IndexPageProps,
    MemorySettingsPageProps,
    ModelsPageProps,
    ProfilePageProps,
    RuntimePageProps,
    ShortcutsPageProps {
  initialTab?: SettingsTab;
  onClose: () => void;
}

/** Covers the window. What was typed or armed on a page outlasts a visit to another, and goes when the settings close. */
export function SettingsPage(props: SettingsPageProps) {
  const { initialTab = "appearance", onClose } = props;
  const { t } = useI18n();
  const [tab, setTab] = useState(initialTab);
  const [shortcutQuery, setShortcutQuery] = useState("");
  const [modelFilter, setModelFilter] = useState("");
  const clearConfirm = useTwoClickConfirm();
  const dialog = useRef<HTMLDivElement>(null);
  useFocusTrap(dialog);
  useEscape(onClose);

  const pages: Record<SettingsTab, ReactNode> = {
    profile: <ProfilePage {...props} />,
    general: <GeneralPage {...props} />,
    shortcuts: <ShortcutsPage {...props} query={shortcutQuery} onQuery={setShortcutQuery} />,
    appearance: <AppearancePage {...props} />,
    runtime: <RuntimePage {...props} />,
    models: <ModelsPage {...props} filter={modelFilter} onFilter={setModelFilter} />,
    memory: <MemorySettingsPage {...props} confirm={clearConfirm} />,
    extensions: <ExtensionManagementPage />,
    git: <GitPage {...props} />,
    index: <IndexPage {...props} />,
  };
  return (
    <div
      ref={dialog}
      className="settings-screen"
      role="dialog"
      aria-modal="true"
      aria-label={t("settings.title")}
      tabIndex={-1}
    >
      <SettingsNav tab={tab} onTab={setTab} onClose={onClose} />
      <div className="settings-main">
        <DragRegion className="settings-head">
          <span className="sr-only-text">{t("settings.title")}</span>
          <WindowControls />
        </DragRegion>
        {/* biome-ignore lint/a11y/noNoninteractiveTabindex: the keyboard has no other way to scroll a page without controls. */}
        <section key={tab} className="settings-content" aria-label={t(`settings.nav.${tab}`)} tabIndex={0}>
          {pages[tab]}
        </section>
      </div>
    </div>
  );
}

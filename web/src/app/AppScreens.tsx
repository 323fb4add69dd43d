import type { ReactNode } from "react";
import { CliMissingScreen } from "../features/start/CliMissingScreen";
import { SignInScreen } from "../features/start/SignInScreen";
import { useI18n } from "../i18n/I18nContext";
import type { Language } from "../i18n/languages";
import { AgentStarting } from "../ui/AgentStarting";
import { DragRegion } from "../ui/DragRegion";
import { ErrorBoundary } from "../ui/ErrorBoundary";
import { WindowControls } from "../ui/WindowControls";
import type { RootInputs } from "./contexts";
import { WorkspaceController } from "./WorkspaceController";

export type AppPhase =
  | { readonly kind: "loading" | "ready" }
  | { readonly kind: "broken"; readonly message: string }
  | { readonly kind: "signin"; readonly signOutFailure?: string };

interface AppScreensProps {
  phase: AppPhase;
  inputs: RootInputs;
  onPhase: (phase: AppPhase) => void;
  onLanguage: (language: Language) => void;
}

function FramelessScreen({ children }: { children: ReactNode }) {
  return (
    <div className="frameless-screen">
      <DragRegion className="frameless-bar">
        <WindowControls />
      </DragRegion>
      <ErrorBoundary>{children}</ErrorBoundary>
    </div>
  );
}

export function AppScreens({ phase, inputs, onPhase, onLanguage }: AppScreensProps) {
  const { t } = useI18n();
  if (phase.kind === "ready") {
    const onSignedOut = (signOutFailure?: string) => onPhase({ kind: "signin", signOutFailure });
    return <WorkspaceController inputs={inputs} onLanguage={onLanguage} onSignedOut={onSignedOut} />;
  }
  return (
    <FramelessScreen>
      {phase.kind === "loading" && <AgentStarting label={t("app.loading")} />}
      {phase.kind === "broken" && <CliMissingScreen message={phase.message} />}
      {phase.kind === "signin" && (
        <SignInScreen signOutFailure={phase.signOutFailure} onDone={() => onPhase({ kind: "ready" })} />
      )}
    </FramelessScreen>
  );
}

import { useEffect, useState } from "react";
import { useI18n } from "../i18n/I18nContext";
import { Workspace, type WorkspaceOptions } from "../workspace/Workspace";
import { type RootInputs, RootInputsContext, WorkspaceContext } from "./contexts";
import { WorkspaceFrame } from "./WorkspaceFrame";

interface WorkspaceControllerProps extends Pick<WorkspaceOptions, "onLanguage" | "onSignedOut"> {
  inputs: RootInputs;
}

/** The signed-in screen: gives a `Workspace` its lifetime. The two callbacks are read once, when it is shown. */
export function WorkspaceController({ inputs, onLanguage, onSignedOut }: WorkspaceControllerProps) {
  const { lang } = useI18n();
  const [workspace] = useState(() => new Workspace({ info: inputs.info, language: lang, onLanguage, onSignedOut }));
  useEffect(() => workspace.open(), [workspace]);
  return (
    <RootInputsContext value={inputs}>
      <WorkspaceContext value={workspace}>
        <WorkspaceFrame />
      </WorkspaceContext>
    </RootInputsContext>
  );
}

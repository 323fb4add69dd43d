import { useEffect, useLayoutEffect, useState } from "react";
import { getUsage, isSignedOut } from "../backend/account";
import { type AppInfo, readAppInfo } from "../backend/answers";
import { getAppInfo } from "../backend/commands";
import { errorText } from "../base/errors";
import { UpdateBanner } from "../features/update/UpdateBanner";
import { I18nProvider } from "../i18n/I18nContext";
import { resolveLanguage } from "../i18n/languages";
import { type AppPhase, AppScreens } from "./AppScreens";
import { useAppearance } from "./useAppearance";
import { useFocusRescue } from "./useFocusRescue";
import { useUpdateFlow } from "./useUpdateFlow";

const NO_INFO = readAppInfo(null);

/** Only a definite "not signed in" asks for a sign-in: an account service that is down must not lock the user out. */
async function firstPhase(info: AppInfo, language: string): Promise<AppPhase> {
  if (info.cli_error !== null) return { kind: "broken", message: info.cli_error };
  return (await getUsage(language).then(isSignedOut, () => false)) ? { kind: "signin" } : { kind: "ready" };
}

/** The top of the page: finds out which screen to show, and keeps the language, the look and the update flow. */
export function AppRoot() {
  const [info, setInfo] = useState(NO_INFO);
  const [phase, setPhase] = useState<AppPhase>({ kind: "loading" });
  const [lang, setLang] = useState(() => resolveLanguage(null, navigator.languages));
  const appearance = useAppearance();
  const updater = useUpdateFlow(info !== NO_INFO);
  useFocusRescue();

  useLayoutEffect(() => {
    document.documentElement.lang = lang;
  }, [lang]);

  useEffect(() => {
    let shown = true;
    const start = async (): Promise<AppPhase | undefined> => {
      const answer = await getAppInfo();
      if (!shown) return undefined;
      const language = resolveLanguage(answer.language, navigator.languages);
      setInfo(answer);
      setLang(language);
      return firstPhase(answer, language);
    };
    void start()
      .catch((error): AppPhase => ({ kind: "broken", message: errorText(error) }))
      .then((first) => shown && first && setPhase(first));
    return () => {
      shown = false;
    };
  }, []);

  return (
    <I18nProvider lang={lang}>
      <AppScreens phase={phase} inputs={{ info, updater, ...appearance }} onPhase={setPhase} onLanguage={setLang} />
      <UpdateBanner updater={updater} />
    </I18nProvider>
  );
}

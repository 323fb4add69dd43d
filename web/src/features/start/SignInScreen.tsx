import { useEffect, useRef, useState, useSyncExternalStore } from "react";
import { useI18n } from "../../i18n/I18nContext";
import { BrandMark } from "../../ui/icons";
import { ErrorNote } from "../../ui/Note";
import { SignIn } from "../../workspace/SignIn";

interface SignInScreenProps {
  /** Why signing out failed, when it did: the user must not walk away believing it worked. */
  signOutFailure?: string;
  onDone: () => void;
}

export function SignInScreen({ signOutFailure, onDone }: SignInScreenProps) {
  const { lang, t } = useI18n();
  const [signIn] = useState(() => new SignIn());
  const { state } = useSyncExternalStore(signIn.subscribe, signIn.get);
  const begin = () => void signIn.begin(lang, onDone);
  useEffect(() => () => void signIn.cancel(), [signIn]);

  // Every step replaces the button that was pressed, which would strand a keyboard user at the top of the page.
  const card = useRef<HTMLDivElement>(null);
  const shownStep = useRef(state.step);
  useEffect(() => {
    if (shownStep.current !== state.step) card.current?.querySelector("button")?.focus();
    shownStep.current = state.step;
  }, [state.step]);

  return (
    <main className="center">
      <div ref={card} className="card signin">
        <div className="signin-brand">
          <BrandMark size={24} />
          Quorvel
        </div>
        <h1>{t("signin.title")}</h1>
        {state.step === "idle" && (
          <>
            {signOutFailure !== undefined && <ErrorNote>{`${t("settings.signOut")}: ${signOutFailure}`}</ErrorNote>}
            <p className="signin-intro">{t("signin.intro")}</p>
            <button type="button" className="btn btn-primary btn-block" onClick={begin}>
              {t("signin.button")}
            </button>
          </>
        )}
        {state.step === "starting" && (
          <p className="signin-intro" role="status">
            {t("signin.starting")}
          </p>
        )}
        {state.step === "waiting" && (
          <>
            <p className="signin-intro">{t("signin.checkCode")}</p>
            <p className="user-code" aria-live="polite">
              {state.code}
            </p>
            <p className="fine">{t("signin.waiting")}</p>
            <div className="row">
              <button type="button" className="btn" onClick={signIn.openPage}>
                {t("signin.openAgain")}
              </button>
              <button type="button" className="btn btn-quiet" onClick={signIn.cancel}>
                {t("signin.cancel")}
              </button>
            </div>
          </>
        )}
        {state.step === "error" && (
          <>
            <ErrorNote>{state.message || t("signin.failed")}</ErrorNote>
            <button type="button" className="btn btn-primary btn-block" onClick={begin}>
              {t("signin.retry")}
            </button>
          </>
        )}
      </div>
    </main>
  );
}

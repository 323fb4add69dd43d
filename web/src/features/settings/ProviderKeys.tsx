import { useEffect, useState } from "react";
import {
  BYOK_ERROR_CODES,
  type ByokResult,
  type ByokStatus,
  getByokStatus,
  removeProviderKey,
  saveProviderKey,
} from "../../backend/account";
import { readOneOf } from "../../base/read";
import { useI18n } from "../../i18n/I18nContext";
import type { Translate } from "../../i18n/translate";
import { classNames } from "../../ui/classNames";
import { ErrorNote } from "../../ui/Note";
import { useTwoClickConfirm } from "../../ui/useTwoClickConfirm";
import { ProviderKeyForm } from "./ProviderKeyForm";
import { Card, CardLine, Row, Section } from "./rows";

const ERROR_KEYS = { bad_input: "providers.badInput", unavailable: "providers.unavailable" } as const;

/** Anything shorter is no key, and might be a word of the error's own. */
const SHORTEST_KEY = 8;

/** The CLI's own words may quote the key that it refused. */
function errorMessage(error: string, key: string, t: Translate): string {
  const code = readOneOf(error, BYOK_ERROR_CODES);
  if (code) return t(ERROR_KEYS[code]);
  return key.length < SHORTEST_KEY ? error : error.replaceAll(key, "••••");
}

/** `onChanged` follows every successful change, even one that ends after this card has gone. */
export function ProviderKeys({ onChanged }: { onChanged: () => void }) {
  const { t, lang } = useI18n();
  /** Undefined while the first load runs, null after a failed one. */
  const [status, setStatus] = useState<ByokStatus | null>();
  const [openForm, setOpenForm] = useState<string>();
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string>();
  const { armed, arm } = useTwoClickConfirm();

  useEffect(() => {
    void getByokStatus(lang).then(setStatus);
  }, [lang]);

  async function follow(request: Promise<ByokResult>, savedKey?: string): Promise<void> {
    setBusy(true);
    setError(undefined);
    const result = await request;
    if (result.ok) {
      if (savedKey) setOpenForm(undefined);
      onChanged();
      setStatus(await getByokStatus(lang));
    } else {
      setError(errorMessage(result.error, savedKey ?? "", t));
    }
    setBusy(false);
  }

  function onButton(id: string, saved: boolean): void {
    if (saved) {
      if (arm(id)) void follow(removeProviderKey(id, lang));
    } else {
      setOpenForm(id === openForm ? undefined : id);
      setError(undefined);
    }
  }

  return (
    <Section title={t("providers.title")} subtitle={t("providers.desc")}>
      <Card>
        {!status && <CardLine>{t(status === null ? "providers.unavailable" : "providers.loading")}</CardLine>}
        {status?.providers.map((provider) => {
          const { id, name, saved } = provider;
          return (
            <div key={id}>
              <Row title={name} description={t(saved ? "providers.saved" : "providers.notSet")}>
                <button
                  type="button"
                  className={classNames("btn", id === armed && "btn-danger")}
                  disabled={busy}
                  aria-expanded={saved ? undefined : id === openForm}
                  onClick={() => onButton(id, saved)}
                >
                  {t(saved ? (id === armed ? "providers.confirmRemove" : "providers.remove") : "providers.add")}
                </button>
              </Row>
              {!saved && id === openForm && (
                <ProviderKeyForm
                  provider={provider}
                  busy={busy}
                  onSave={(key) => follow(saveProviderKey(id, key, lang), key)}
                />
              )}
            </div>
          );
        })}
      </Card>
      {error !== undefined && <ErrorNote>{error}</ErrorNote>}
      <p className="fine">{t("providers.privacy")}</p>
    </Section>
  );
}

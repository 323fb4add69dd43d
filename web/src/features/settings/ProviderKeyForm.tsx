import { useEffect, useRef, useState } from "react";
import type { ByokProvider } from "../../backend/account";
import { openInSystemBrowser } from "../../backend/commands";
import { useI18n } from "../../i18n/I18nContext";
import { IconExternal } from "../../ui/icons";

interface ProviderKeyFormProps {
  provider: ByokProvider;
  busy: boolean;
  /** Given the trimmed key, never a blank one. */
  onSave: (key: string) => void;
}

/** The key lives in the field alone, and goes with it. A controlled field would copy it into the markup. */
export function ProviderKeyForm({ provider, busy, onSave }: ProviderKeyFormProps) {
  const { t } = useI18n();
  const field = useRef<HTMLInputElement>(null);
  const [blank, setBlank] = useState(true);
  const typedKey = () => field.current?.value.trim() ?? "";
  const label = t("providers.keyPlaceholder", { provider: provider.name });
  useEffect(() => field.current?.focus(), []);
  return (
    <form
      className="provider-form"
      onSubmit={(event) => {
        event.preventDefault();
        if (!busy && !blank) onSave(typedKey());
      }}
    >
      <input
        ref={field}
        type="password"
        className="field"
        autoComplete="off"
        spellCheck={false}
        placeholder={label}
        aria-label={label}
        onChange={() => setBlank(typedKey() === "")}
      />
      <div className="row">
        {provider.keysUrl && (
          <button type="button" className="btn btn-quiet" onClick={() => openInSystemBrowser(provider.keysUrl)}>
            <IconExternal size={14} />
            {t("providers.getKey")}
          </button>
        )}
        <button type="submit" className="btn btn-primary" disabled={busy || blank}>
          {t("providers.save")}
        </button>
      </div>
    </form>
  );
}

import { useI18n } from "../../i18n/I18nContext";

export function CliMissingScreen({ message }: { message: string }) {
  const { t } = useI18n();
  return (
    <main className="center">
      <div className="card cli-missing">
        <h1>{t("app.cliMissingTitle")}</h1>
        <p>{t("app.cliMissingBody")}</p>
        <pre>
          <code>{message}</code>
        </pre>
      </div>
    </main>
  );
}

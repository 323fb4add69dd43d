import type { UsageReport } from "../../../backend/account";
import { openInSystemBrowser } from "../../../backend/commands";
import { formatDate, formatMoney } from "../../../chat/format";
import { type I18n, useI18n } from "../../../i18n/I18nContext";
import type { Language } from "../../../i18n/languages";
import { IconExternal } from "../../../ui/icons";
import { Note } from "../../../ui/Note";
import { Card, Page, Section } from "../rows";

export interface ProfilePageProps {
  /** Null while unknown. */
  usage: UsageReport | null;
  webUrl: string;
  onSignOut: () => void;
}

export function ProfilePage({ usage, webUrl, onSignOut }: ProfilePageProps) {
  const { t, lang } = useI18n();
  return (
    <Page title={t("settings.nav.profile")}>
      <Section title={t("settings.account")}>
        <Card>
          <div className="settings-block">
            {usage ? <Facts usage={usage} /> : <p className="fine">{t("topbar.usageUnknown")}</p>}
            {usage?.plan?.status === "past_due" && <Note level="warning">{t("settings.pastDue")}</Note>}
            {usage && usage.account_status !== "active" && <Note level="error">{t("settings.suspended")}</Note>}
          </div>
          <div className="settings-row settings-actions">
            <button
              type="button"
              className="btn btn-primary"
              onClick={() => openInSystemBrowser(planAddress(webUrl, lang))}
            >
              <IconExternal size={14} />
              {t("settings.managePlan")}
            </button>
            <button type="button" className="btn" onClick={() => onSignOut()}>
              {t("settings.signOut")}
            </button>
          </div>
        </Card>
      </Section>
    </Page>
  );
}

function Facts({ usage }: { usage: UsageReport }) {
  const i18n = useI18n();
  const { t, lang } = i18n;
  return (
    <dl className="facts">
      <dt>{t("settings.balance")}</dt>
      <dd>{formatMoney(usage.balance_micros, lang)}</dd>
      <dt>{t("settings.spent")}</dt>
      <dd>{formatMoney(usage.spent_this_month_micros, lang)}</dd>
      <dt>{t("settings.plan")}</dt>
      <dd>{planText(usage, i18n)}</dd>
    </dl>
  );
}

function planText({ plan, free_daily_micros }: UsageReport, { t, lang }: I18n): string {
  if (!plan?.label) return t("settings.freePlan", { amount: formatMoney(free_daily_micros, lang) });
  const values = { plan: plan.label, date: formatDate(plan.period_end, lang) };
  // Rather than "renews" and a blank, a plan whose end reads as no date is named alone.
  if (!values.date) return plan.label;
  return t(plan.cancels_at_period_end ? "settings.planEnds" : "settings.planRenews", values);
}

/** The web site's English pages have no language segment. */
function planAddress(webUrl: string, lang: Language): string {
  return `${webUrl.replace(/\/$/, "")}${lang === "en" ? "" : `/${lang}`}/dashboard/billing`;
}

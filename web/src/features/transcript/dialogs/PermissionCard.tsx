import type { PermissionMeta } from "../../../agent/statusPayloads";
import { readOneOf } from "../../../base/read";
import { useI18n } from "../../../i18n/I18nContext";
import { IconShield, IconWarning } from "../../../ui/icons";
import { ScrollPane } from "../ScrollPane";
import { type Answering, CardButton, CardFrame } from "./cardParts";

const REASONS = ["edit", "command", "dangerous", "protected", "outside", "tool"] as const;

export function PermissionCard({ permission, answer }: { permission: PermissionMeta } & Answering) {
  const { t } = useI18n();
  const { once, session, deny } = permission.choices;
  const reason = readOneOf(permission.why, REASONS) ?? "tool";
  const warn = reason === "dangerous" || reason === "protected";
  return (
    <CardFrame headline={t(`permission.why.${reason}`)} icon={warn ? <IconWarning /> : <IconShield />} warn={warn}>
      <ScrollPane className="dialog-detail" label={t("permission.target")}>
        <code>{permission.call}</code>
      </ScrollPane>
      <div className="row question-actions">
        <CardButton primary onClick={() => answer({ value: once })}>
          {t("permission.allowOnce")}
        </CardButton>
        {session !== undefined && (
          <CardButton onClick={() => answer({ value: session })}>{t("permission.allowSession")}</CardButton>
        )}
        <CardButton className={warn ? "btn-danger" : undefined} onClick={() => answer({ value: deny })}>
          {t("permission.deny")}
        </CardButton>
      </div>
    </CardFrame>
  );
}

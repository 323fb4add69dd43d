import { type ChangeEvent, useState } from "react";
import { withPositions } from "../../../base/lists";
import type { AgentDialog } from "../../../chat/state";
import { useI18n } from "../../../i18n/I18nContext";
import { ScrollPane } from "../ScrollPane";
import { type Answering, CardButton, CardForm, CardFrame } from "./cardParts";

type PlainCardProps = { dialog: AgentDialog } & Answering;

function TextForm({ dialog, label, answer }: PlainCardProps & { label: string }) {
  const { t } = useI18n();
  const [value, setValue] = useState(dialog.prefill ?? "");
  const field = {
    className: "field",
    "aria-label": label,
    value,
    onChange: (event: ChangeEvent<HTMLInputElement | HTMLTextAreaElement>) => setValue(event.target.value),
  };
  return (
    <CardForm submitLabel={t("dialog.ok")} value={value} answer={answer}>
      {dialog.method === "editor" ? (
        <textarea rows={6} {...field} />
      ) : (
        <input placeholder={dialog.placeholder} {...field} />
      )}
    </CardForm>
  );
}

/** A dialog of one of the agent's extensions, in the extension's own words. */
export function PlainCard({ dialog, answer }: PlainCardProps) {
  const { t } = useI18n();
  const { method, message, options = [] } = dialog;
  const [headline = "", ...rest] = dialog.title.split("\n");
  const detail = rest.join("\n").trim();
  return (
    <CardFrame headline={headline}>
      {detail && (
        <ScrollPane className="dialog-detail" label={headline}>
          {detail}
        </ScrollPane>
      )}
      {message && <p className="question-text">{message}</p>}
      {method === "select" && options.length > 0 && (
        <div className="question-options">
          {withPositions(options).map(([position, value]) => (
            <CardButton key={position} primary={position === 0} onClick={() => answer({ value })}>
              {value}
            </CardButton>
          ))}
        </div>
      )}
      {method === "confirm" && (
        <div className="row question-actions">
          <CardButton primary onClick={() => answer({ confirmed: true })}>
            {t("dialog.yes")}
          </CardButton>
          <CardButton onClick={() => answer({ confirmed: false })}>{t("dialog.no")}</CardButton>
        </div>
      )}
      {(method === "input" || method === "editor") && <TextForm dialog={dialog} label={headline} answer={answer} />}
    </CardFrame>
  );
}

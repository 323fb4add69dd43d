import { useState } from "react";
import type { QuestionMeta } from "../../../agent/statusPayloads";
import { withPositions } from "../../../base/lists";
import { useI18n } from "../../../i18n/I18nContext";
import { IconCheck, IconQuestion } from "../../../ui/icons";
import { type Answering, CardForm, CardFrame } from "./cardParts";

function answerText(selected: readonly string[], custom = ""): string {
  return JSON.stringify({ selected, custom: custom || undefined });
}

export function QuestionCard({ question, answer }: { question: QuestionMeta } & Answering) {
  const { t } = useI18n();
  const { header, index, total, options, multiple } = question;
  /** In the order they were chosen. */
  const [selected, setSelected] = useState<readonly string[]>([]);
  const [typed, setTyped] = useState("");
  const custom = typed.trim();

  const choose = (label: string) => {
    if (!multiple) answer({ value: answerText([label]) });
    else setSelected(selected.includes(label) ? selected.filter((other) => other !== label) : [...selected, label]);
  };

  return (
    <CardFrame
      headline={header}
      icon={<IconQuestion />}
      progress={total > 1 ? t("question.progress", { index, total }) : undefined}
    >
      <p className="question-text">{question.question}</p>
      {multiple && <p className="fine">{t("question.multiple")}</p>}
      <div className="question-options">
        {withPositions(options).map(([position, { label, description }]) => (
          <button
            key={position}
            type="button"
            className="question-option"
            aria-pressed={multiple ? selected.includes(label) : undefined}
            onClick={() => choose(label)}
          >
            {multiple && <span className="question-check">{selected.includes(label) && <IconCheck size={12} />}</span>}
            <span className="question-option-text">
              <span className="question-option-label">{label}</span>
              {description && <span className="fine">{description}</span>}
            </span>
          </button>
        ))}
      </div>
      <CardForm
        submitLabel={multiple || question.custom ? t(multiple ? "question.confirm" : "question.send") : undefined}
        value={selected.length > 0 || custom !== "" ? answerText(selected, custom) : undefined}
        answer={answer}
      >
        {question.custom && (
          <input
            className="field"
            placeholder={t("question.customPlaceholder")}
            aria-label={t("question.other")}
            value={typed}
            onChange={(event) => setTyped(event.target.value)}
          />
        )}
      </CardForm>
    </CardFrame>
  );
}

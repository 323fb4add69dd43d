import { memo } from "react";
import { modelKey, modelName } from "../../agent/models";
import type { ComposerProps } from "./composerProps";

/** An unseen mirror of the model list. There can be hundreds of models, which a keystroke must not render. */
export const ModelSelect = memo(({ models, model, onModel }: Pick<ComposerProps, "models" | "model" | "onModel">) => (
  <select
    className="model-select sr-only-input"
    tabIndex={-1}
    aria-hidden="true"
    value={model ? modelKey(model) : ""}
    onChange={({ target }) => {
      const chosen = models.find((other) => modelKey(other) === target.value);
      if (chosen) onModel(chosen);
    }}
  >
    {!model && <option value="">—</option>}
    {models.map((other) => (
      <option key={modelKey(other)} value={modelKey(other)}>
        {modelName(other)}
      </option>
    ))}
  </select>
));

import { UI_PREF_CHOICES, type UiPrefs } from "../../backend/localStore";
import { useI18n } from "../../i18n/I18nContext";
import { classNames } from "../../ui/classNames";

type Palette = UiPrefs["palette"];

export function PaletteGrid({ value, onChange }: { value: Palette; onChange: (palette: Palette) => void }) {
  const { t } = useI18n();
  return (
    <div className="palette-grid" role="radiogroup" aria-label={t("settings.themeMode")}>
      {UI_PREF_CHOICES.palette.map((palette) => (
        <label key={palette} className={classNames("palette-option", palette === value && "checked")}>
          <span className={`palette-preview palette-${palette}`}>
            <span className="palette-bar" />
            <span className="palette-body">
              <span className="palette-line" />
              <span className="palette-line short" />
            </span>
            <input
              type="radio"
              name="palette"
              className="palette-radio"
              checked={palette === value}
              onChange={() => onChange(palette)}
            />
          </span>
          {t(`settings.palette.${palette}`)}
        </label>
      ))}
    </div>
  );
}

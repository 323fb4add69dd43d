// The first and the last row of the flyouts and of the model list.
import { IconSearch, IconSettings } from "../../../ui/icons";

export function SearchRow({
  label,
  value,
  onChange,
}: {
  label: string;
  value: string;
  onChange: (text: string) => void;
}) {
  return (
    <label className="plus-flyout-search">
      <IconSearch className="search-icon" size={14} />
      <input
        type="text"
        value={value}
        placeholder={label}
        aria-label={label}
        spellCheck={false}
        data-autofocus
        onChange={(event) => onChange(event.target.value)}
      />
    </label>
  );
}

export function FooterRow({ label, onClick }: { label: string; onClick: () => void }) {
  return (
    <div className="plus-flyout-footer">
      <button type="button" className="plus-flyout-foot-btn" onClick={onClick}>
        <IconSettings size={14} />
        <span className="truncate">{label}</span>
      </button>
    </div>
  );
}

import { IconSearch } from "./icons";

interface SearchFieldProps {
  /** The placeholder and the accessible name. */
  label: string;
  value: string;
  onChange: (query: string) => void;
}

export function SearchField({ label, value, onChange }: SearchFieldProps) {
  return (
    <div className="field-search">
      <IconSearch size={14} />
      <input
        className="field"
        placeholder={label}
        aria-label={label}
        spellCheck={false}
        value={value}
        onChange={(event) => onChange(event.target.value)}
      />
    </div>
  );
}

interface SelectProps<Value extends string> {
  /** The accessible name. */
  label: string;
  value: Value;
  options: readonly Value[];
  /** The text that shows an option. */
  nameOf: (option: Value) => string;
  onChange: (value: Value) => void;
}

/** A choice among fixed values, as wide as its longest text. */
export function Select<Value extends string>({ label, value, options, nameOf, onChange }: SelectProps<Value>) {
  return (
    <select
      className="field field-fit"
      aria-label={label}
      value={value}
      onChange={(event) => onChange(options[event.target.selectedIndex] ?? value)}
    >
      {options.map((option) => (
        <option key={option} value={option}>
          {nameOf(option)}
        </option>
      ))}
    </select>
  );
}

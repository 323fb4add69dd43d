/** Joins the names that apply: `classNames("tab", selected && "active")`. */
export function classNames(...names: (string | false | null | undefined)[]): string {
  return names.filter(Boolean).join(" ");
}

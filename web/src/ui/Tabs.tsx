import type { ComponentProps } from "react";
import { moveTabFocus } from "./arrowKeys";
import { classNames } from "./classNames";

/** A row of `Tab`s, which the arrow keys walk. */
export function TabList(props: ComponentProps<"div">) {
  return <div role="tablist" onKeyDown={moveTabFocus} {...props} />;
}

export function Tab({ selected, className, ...attributes }: ComponentProps<"button"> & { selected: boolean }) {
  return (
    <button
      type="button"
      role="tab"
      className={classNames("tab", className, selected && "active")}
      aria-selected={selected}
      {...attributes}
    />
  );
}

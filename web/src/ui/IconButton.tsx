import type { ComponentProps } from "react";
import { classNames } from "./classNames";

interface IconButtonProps extends ComponentProps<"button"> {
  /** The tooltip and the accessible name. */
  label: string;
  active?: boolean;
}

/** A button that shows only the icon it is given as its child. */
export function IconButton({ label, active, className, ...attributes }: IconButtonProps) {
  return (
    <button
      type="button"
      className={classNames("icon-btn", active && "active", className)}
      title={label}
      aria-label={label}
      {...attributes}
    />
  );
}

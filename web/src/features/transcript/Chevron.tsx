import { classNames } from "../../ui/classNames";
import { IconChevronDown } from "../../ui/icons";

/** Points down while there is something to unfold, and up while it is unfolded. */
export function Chevron({ open }: { open: boolean }) {
  return <IconChevronDown size={13} className={classNames("timeline-chevron", open && "rotated")} />;
}

import { type MouseEvent, type RefObject, useEffect, useState } from "react";
import { useDismiss } from "../../../ui/useDismiss";

type PopoverName = "plus" | "perm" | "model" | "context" | "changes";
export type FlyoutName = "files" | "tasks" | "plugins" | "skills";

/** Kept outside the popover's component, which goes away for as long as the slash menu covers it. */
interface OpenPopover {
  readonly name: PopoverName;
  readonly trigger: HTMLElement;
  /** The search text of the flyout or of the model list. */
  readonly filter: string;
  readonly flyout?: FlyoutName;
  /** The key of the model under the pointer. */
  readonly hoveredModel?: string;
}

export interface Popovers {
  readonly open: OpenPopover | undefined;
  readonly update: (changes: Partial<Omit<OpenPopover, "name" | "trigger">>) => void;
  /** After a choice: closes the popover, if any, and gives the focus to the text field. */
  readonly close: () => void;
  /** The attributes of the button that opens and closes a popover. */
  readonly trigger: (name: PopoverName, className: string) => TriggerAttributes;
}

interface TriggerAttributes {
  readonly className: string;
  readonly "aria-haspopup": "menu" | "dialog";
  readonly "aria-expanded": boolean;
  readonly onClick: (event: MouseEvent<HTMLElement>) => void;
}

/** What every popover's component is given. */
export interface PopoverProps {
  open: OpenPopover;
  onUpdate: Popovers["update"];
  onClose: () => void;
}

/**
 * At most one popover is open. When it, or a flyout of it, opens, the last element marked `data-autofocus` takes the
 * focus. One that only comes back from under the slash menu does not: the user is typing.
 */
export function usePopovers(composer: RefObject<HTMLElement | null>, focusField: () => void): Popovers {
  const [open, setOpen] = useState<OpenPopover>();

  const dismiss = () => {
    if (document.activeElement?.closest(".composer-popover")) open?.trigger.focus();
    setOpen(undefined);
  };
  useDismiss(composer, dismiss, open !== undefined);

  const view = open && `${open.name} ${open.flyout}`;
  useEffect(() => {
    if (view) [...(composer.current?.querySelectorAll<HTMLElement>("[data-autofocus]") ?? [])].at(-1)?.focus();
  }, [view, composer]);

  // The changes pill goes away with the conversation it belongs to.
  useEffect(() => {
    if (open && !open.trigger.isConnected) setOpen(undefined);
  });

  return {
    open,
    close() {
      setOpen(undefined);
      focusField();
    },
    update: (changes) => setOpen((current) => current && { ...current, ...changes }),
    trigger(name, className) {
      const expanded = open?.name === name;
      return {
        className: expanded ? `${className} active` : className,
        "aria-haspopup": name === "context" ? "dialog" : "menu",
        "aria-expanded": expanded,
        onClick: ({ currentTarget }) => setOpen(expanded ? undefined : { name, trigger: currentTarget, filter: "" }),
      };
    },
  };
}

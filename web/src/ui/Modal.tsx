import { type ReactNode, useRef } from "react";
import { createPortal } from "react-dom";
import { classNames } from "./classNames";
import { useEscape } from "./useDismiss";
import { useFocusTrap } from "./useFocusTrap";

interface ModalProps {
  /** The dialog's accessible name. */
  label: string;
  className?: string;
  /** While set, neither Escape nor the backdrop closes the dialog. */
  busy?: boolean;
  onClose: () => void;
  /** Mark the control that should take the focus with `data-autofocus`. */
  children?: ReactNode;
}

/** A dialog over a backdrop that covers the window, wherever in the tree it is rendered. */
export function Modal({ label, className, busy = false, onClose, children }: ModalProps) {
  const dialog = useRef<HTMLDivElement>(null);
  // A selection that is dragged out of the dialog also ends in a click on the backdrop.
  const pressedInside = useRef(false);
  const close = () => {
    if (!busy) onClose();
  };
  useFocusTrap(dialog);
  useEscape(close);
  return createPortal(
    // biome-ignore lint/a11y/noStaticElementInteractions lint/a11y/useKeyWithClickEvents: Escape is the keyboard's backdrop.
    <div
      className="overlay"
      onMouseDown={(event) => {
        pressedInside.current = event.target !== event.currentTarget;
      }}
      onClick={(event) => {
        if (event.target === event.currentTarget && !pressedInside.current) close();
      }}
    >
      <div
        ref={dialog}
        className={classNames("modal", className)}
        role="dialog"
        aria-modal="true"
        aria-label={label}
        tabIndex={-1}
      >
        {children}
      </div>
    </div>,
    document.body,
  );
}

import { type MouseEvent, useEffect, useRef } from "react";
import type { DialogAnswer } from "../../../agent/protocol";
import type { AgentDialog } from "../../../chat/state";
import { isComposing } from "../../../ui/keys";
import { useWindowKeyDown } from "../../../ui/useWindowKeyDown";
import { PermissionCard } from "./PermissionCard";
import { PlainCard } from "./PlainCard";
import { QuestionCard } from "./QuestionCard";

const OVERLAYS = '.overlay, [aria-modal="true"], [role="menu"], [role="listbox"]';

interface EscapeSituation {
  overlayOpen: boolean;
  insideCard: boolean;
  focusOnBody: boolean;
  first: boolean;
}

function escapeCancels({ overlayOpen, insideCard, focusOnBody, first }: EscapeSituation): boolean {
  return !overlayOpen && (insideCard || (focusOnBody && first));
}

interface DialogCardProps {
  dialog: AgentDialog;
  /** This is the conversation's oldest pending dialog. */
  first: boolean;
  onAnswer: (dialogId: string, answer: DialogAnswer) => void;
}

function Card({ dialog, answer }: { dialog: AgentDialog; answer: (answer: DialogAnswer) => void }) {
  if (dialog.question) return <QuestionCard question={dialog.question} answer={answer} />;
  if (dialog.permission) return <PermissionCard permission={dialog.permission} answer={answer} />;
  return <PlainCard dialog={dialog} answer={answer} />;
}

/** Key it by the dialog's id. It never takes the focus: a key meant for the composer must not answer the agent. */
export function DialogCard({ dialog, first, onAnswer }: DialogCardProps) {
  const region = useRef<HTMLDivElement>(null);

  useWindowKeyDown((event) => {
    if (event.key !== "Escape" || event.defaultPrevented || event.repeat || isComposing(event)) return;
    const focused = document.activeElement;
    const cancels = escapeCancels({
      overlayOpen: document.querySelector(OVERLAYS) !== null,
      insideCard: region.current?.contains(focused) ?? false,
      focusOnBody: focused === null || focused === document.body,
      first,
    });
    if (!cancels) return;
    // The next card may be the first by the time it hears this same press.
    event.preventDefault();
    onAnswer(dialog.id, { cancelled: true });
  });

  // The composer keeps Shift+Tab for plan mode, so the way from there to a card would lead around the whole window.
  // Only once, or nothing after the composer could be reached; and to the card itself, where no key grants anything.
  const visited = useRef(false);
  useWindowKeyDown((event) => {
    if (event.key !== "Tab" || event.shiftKey || event.defaultPrevented || !first || visited.current) return;
    if (!document.activeElement?.matches(".composer textarea")) return;
    event.preventDefault();
    visited.current = true;
    region.current?.querySelector("fieldset")?.focus();
  });

  useEffect(() => {
    region.current?.scrollIntoView({ behavior: "smooth", block: "nearest" });
  }, []);

  // The next card takes the place of an answered one: the second half of a double click must not answer it unread.
  const clicked = useRef(false);
  const dropStrayClick = (event: MouseEvent) => {
    clicked.current ||= event.detail <= 1;
    if (clicked.current) return;
    event.preventDefault();
    event.stopPropagation();
  };

  return (
    <div className="question-region" aria-live="polite" ref={region} onClickCapture={dropStrayClick}>
      <Card dialog={dialog} answer={(answer) => onAnswer(dialog.id, answer)} />
    </div>
  );
}

import type { ComponentProps } from "react";
import { classNames } from "./classNames";
import { IconErrorCircle, IconWarning } from "./icons";

interface NoteProps extends ComponentProps<"div"> {
  level: "info" | "warning" | "error";
}

/** A remark that keeps its line breaks. Warnings and errors carry an icon. */
export function Note({ level, className, children, ...attributes }: NoteProps) {
  return (
    <div className={classNames("note", `note-${level}`, className)} {...attributes}>
      {level === "warning" && <IconWarning className="note-icon" size={15} />}
      {level === "error" && <IconErrorCircle className="note-icon" size={15} />}
      <span className="note-text">{children}</span>
    </div>
  );
}

/** The failure of something the user has just tried: assistive technology announces it when it appears. */
export function ErrorNote(props: ComponentProps<"div">) {
  return <Note level="error" role="alert" {...props} />;
}

import type { ComponentProps } from "react";

/** Preformatted text that may be taller than its box. It takes the focus, or the keyboard could not scroll it. */
export function ScrollPane({ label, ...attributes }: ComponentProps<"pre"> & { label: string }) {
  // biome-ignore lint/a11y/noNoninteractiveTabindex lint/a11y/useSemanticElements: a scrolling box, not a form's group
  return <pre role="group" tabIndex={0} aria-label={label} {...attributes} />;
}

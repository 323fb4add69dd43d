/** Attributes for an element that may scroll. The engine lets the keyboard scroll only what can take the focus. */
export const SCROLLABLE = { tabIndex: 0, "data-scrollable": "" } as const;

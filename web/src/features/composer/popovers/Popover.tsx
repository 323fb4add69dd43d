import { type ComponentProps, useEffect, useEffectEvent, useLayoutEffect, useRef } from "react";
import { classNames } from "../../../ui/classNames";
import { keepTabInside } from "../../../ui/useFocusTrap";

const WINDOW_MARGIN = 8;
const ANCHOR_GAP = 8;
/** How much of the two widths' difference lies before the popover. */
const ALIGNMENTS = { start: 0, center: 0.5, end: 1 };

interface PlacedProps extends ComponentProps<"div"> {
  anchor: HTMLElement;
  align: keyof typeof ALIGNMENTS;
}

/**
 * Floats above its anchor, inside the window. It is placed in the window's coordinates, because beside the inspector
 * the main panel can be narrower than a popover. Its styles may use `--anchor-width`. Tab stays inside, because
 * the popover covers the controls that come next.
 */
export function Popover({ anchor, align, className, ...attributes }: PlacedProps) {
  const popover = useRef<HTMLDivElement>(null);

  const place = useEffectEvent(() => {
    if (!popover.current) return;
    const { style } = popover.current;
    const { left, top, width } = anchor.getBoundingClientRect();
    style.setProperty("--anchor-width", `${width}px`);
    style.bottom = `${Math.round(window.innerHeight - top + ANCHOR_GAP)}px`;
    style.maxHeight = `${Math.floor(top - ANCHOR_GAP - WINDOW_MARGIN)}px`;
    const ownWidth = popover.current.offsetWidth;
    const wanted = left + (width - ownWidth) * ALIGNMENTS[align];
    style.left = `${Math.round(Math.max(WINDOW_MARGIN, Math.min(wanted, window.innerWidth - ownWidth - WINDOW_MARGIN)))}px`;
  });

  // After every render, because what changed in the composer may have moved the anchor.
  useLayoutEffect(() => place());
  useEffect(() => {
    const observer = new ResizeObserver(() => place());
    for (let box = anchor.parentElement; box; box = box.parentElement) observer.observe(box);
    return () => observer.disconnect();
  }, [anchor]);

  return (
    <div
      ref={popover}
      className={classNames("composer-popover", className)}
      onKeyDownCapture={(event) => keepTabInside(event.currentTarget, event.nativeEvent)}
      {...attributes}
    />
  );
}

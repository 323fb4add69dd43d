// Only the recent part of a conversation is in the page, so that opening it, streaming into it and typing beside it
// cost the same however long it is. Earlier items are added as the reader nears them, and taken out again once the
// list follows its end.
import { useEffectEvent, useLayoutEffect, useRef, useState } from "react";
import type { ChatItem } from "../../../chat/state";
import { ListScroller } from "./ListScroller";

/**
 * The number of items that are added or taken out at a time, at least. Every item in the page is laid out and painted,
 * and one can be many screens tall: a conversation opens with a few, and takes more only while they leave room.
 */
const PAGE = 4;

/** Never an assistant item: a run of those is shown as one message, whose identity hangs on where the run begins. */
function pageBefore(items: readonly ChatItem[], end: number): number {
  let start = Math.max(0, end - PAGE);
  while (start > 0 && items[start]?.kind === "assistant") start--;
  return start;
}

/** The id of the last row before which the reader will miss nothing; none while text in the list is selected. */
function firstRowNeeded(list: HTMLElement): string | undefined {
  const selection = document.getSelection();
  if (selection && !selection.isCollapsed && selection.containsNode(list, true)) return undefined;
  const farAbove = list.getBoundingClientRect().top - 2 * list.clientHeight;
  const rows = Array.from(list.querySelectorAll<HTMLElement>(".msg:not(.msg-assistant)"));
  return rows.findLast((row) => row.getBoundingClientRect().top < farAbove)?.dataset.id;
}

interface TranscriptScrollOptions {
  items: readonly ChatItem[];
  /** While true, the list does not move by itself. */
  paused: boolean;
  scrollSignal: number;
  onAtBottomChange: (atBottom: boolean) => void;
}

/** Answers the refs for the scrolling list and its column, and the index of the first item to render. */
export function useTranscriptScroll({ items, paused, scrollSignal, onAtBottomChange }: TranscriptScrollOptions) {
  const list = useRef<HTMLDivElement>(null);
  const column = useRef<HTMLDivElement>(null);
  const scroller = useRef<ListScroller>(null);

  const startAt = (index: number) => ({ index, id: items[index]?.id });
  const [start, setStart] = useState(() => startAt(pageBefore(items, items.length)));
  // Items are only ever appended, so another item in this place means that the whole transcript was replaced.
  if (items[start.index]?.id !== start.id) setStart(startAt(pageBefore(items, items.length)));

  const onStuckChange = useEffectEvent(onAtBottomChange);
  const onNearTop = useEffectEvent(() => {
    if (start.index > 0) setStart(startAt(pageBefore(items, start.index)));
  });
  const onFollow = useEffectEvent(() => {
    const id = items.length - start.index >= 2 * PAGE && list.current && firstRowNeeded(list.current);
    const index = id ? items.findLastIndex((item) => item.id === id) : 0;
    if (index - start.index >= PAGE) setStart(startAt(index));
  });
  useLayoutEffect(() => {
    if (!list.current || !column.current) return;
    const created = new ListScroller(list.current, column.current, { onStuckChange, onNearTop, onFollow });
    scroller.current = created;
    return () => created.dispose();
  }, []);

  // A conversation opens at its end, even with a card waiting there. The welcome screen is read from the top.
  const empty = items.length === 0;
  useLayoutEffect(() => {
    if (!empty) scroller.current?.jumpToEnd();
  }, [empty]);
  useLayoutEffect(() => {
    scroller.current?.rendered(paused || empty);
    // Still before the paint, so that no frame shows room above the first item; the screen above the reader is added
    // in the frames after it.
    if (start.index > 0 && scroller.current?.unfilled) setStart(startAt(pageBefore(items, start.index)));
  });

  const lastSignal = useRef(scrollSignal);
  useLayoutEffect(() => {
    if (scrollSignal !== lastSignal.current && scrollSignal !== 0) scroller.current?.glideToEnd();
    lastSignal.current = scrollSignal;
  }, [scrollSignal]);

  return { list, column, start: start.index };
}

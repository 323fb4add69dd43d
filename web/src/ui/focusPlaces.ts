import { tabStops } from "./useFocusTrap";

/*
 * A list whose items can go away or move under the keyboard's focus names itself and keys its items, so that the
 * focus can follow an item by what it is rather than by where it was: to the same item wherever it went, else to the
 * one that took its place. Lists of the same name count as one, in the order of the page: the sidebar's rows, for
 * instance, are cut into the newest trees and the older ones, and a renamed row crosses from one to the other.
 */

const LIST = "data-focus-list";
const ITEM = "data-focus-item";
const PART = "data-focus-part";

/** For the element that holds the items. */
export const focusList = (name: string) => ({ [LIST]: name });

/** For an item: a key that stays with what the item shows, and that no other item of its lists has. */
export const focusItem = (key: string | number) => ({ [ITEM]: String(key) });

/** For one of several controls of an item, so that the focus goes to the same control of the item that follows. */
export const focusPart = (name: string) => ({ [PART]: name });

/** Lists that are being taken apart and put together again, by name, and what they are waiting for. */
const rebuilding = new Map<string, Promise<void>>();

/**
 * Has the focus wait until `change` settles before it looks for the item that takes a gone one's place, for a list
 * that empties and fills again on its way to what it shows next. The screen shows what the change brought about one
 * frame after it, at the latest.
 */
export function rebuildFocusList(list: string, change: Promise<unknown>): void {
  const nextFrame = () => new Promise<void>((resolve) => requestAnimationFrame(() => resolve()));
  const done = change.then(nextFrame, nextFrame);
  rebuilding.set(list, done);
  void done.then(() => {
    if (rebuilding.get(list) === done) rebuilding.delete(list);
  });
}

/** Settles when the list is whole again; undefined while it is. */
export const rebuildOf = (place: FocusPlace) => rebuilding.get(place.list);

/** Where a focused control stood, taken while it still stands there. */
export interface FocusPlace {
  list: string;
  key: string;
  part: string | null;
  /** The keys of the list then, in order. */
  keys: string[];
  /** Its siblings move when the list is sorted anew. */
  item: Element;
}

/** An item may hold lists of its own: it belongs to the nearest list around it. */
const listOf = (item: Element) => item.parentElement?.closest(`[${LIST}]`)?.getAttribute(LIST);

const itemsOf = (list: string) =>
  [...document.querySelectorAll(`[${LIST}] [${ITEM}]`)].filter((item) => listOf(item) === list);

export function focusPlaceOf(control: Element): FocusPlace | undefined {
  const item = control.closest(`[${ITEM}]`);
  const list = item && listOf(item);
  if (!item || list == null) return undefined;
  const keys = itemsOf(list).map((each) => each.getAttribute(ITEM) ?? "");
  return { list, key: item.getAttribute(ITEM) ?? "", part: control.getAttribute(PART), keys, item };
}

/**
 * The control to take the focus from the one that stood at `place`: in the same item when it is still shown, else in
 * the nearest item after it that is, else in the nearest one before it. Undefined when the list has none left.
 */
export function controlAt(place: FocusPlace): HTMLElement | undefined {
  // A folded list keeps its rows, out of reach.
  const reachable = new Map<string | null, HTMLElement[]>();
  for (const item of itemsOf(place.list)) {
    const stops = tabStops(item);
    if (stops.length > 0) reachable.set(item.getAttribute(ITEM), stops);
  }
  const at = Math.max(0, place.keys.indexOf(place.key));
  const nearest = [place.key, ...place.keys.slice(at + 1), ...place.keys.slice(0, at).reverse()];
  const stops = nearest.map((key) => reachable.get(key)).find((found) => found !== undefined);
  return stops && (stops.find((stop) => stop.getAttribute(PART) === place.part) ?? stops[0]);
}

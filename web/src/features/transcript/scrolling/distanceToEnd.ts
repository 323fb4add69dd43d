/** How many pixels an element can still be scrolled down. */
export function distanceToEnd(element: Element): number {
  return element.scrollHeight - element.scrollTop - element.clientHeight;
}

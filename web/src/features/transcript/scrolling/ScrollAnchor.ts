interface Mark {
  element: Element;
  /** From the top of the column, so that scrolling does not change it. */
  offset: number;
}

/** A message, a part of it, and a paragraph or a step of that part. */
const DEPTH = 3;

/** The first child that reaches below the edge. Children stand one below the other. */
function childAt({ children }: Element, edge: number): Element | undefined {
  let low = 0;
  let high = children.length;
  while (low < high) {
    const middle = (low + high) >> 1;
    if ((children[middle]?.getBoundingClientRect().bottom ?? 0) > edge) high = middle;
    else low = middle + 1;
  }
  return children[low];
}

/**
 * Remembers what stands at the top of a scrolling list, to tell how far changes above have moved it since.
 * WebKitGTK has no scroll anchoring of its own.
 */
export class ScrollAnchor {
  /** Outermost first: when a paragraph goes away, its message stands in for it. */
  private readonly marks: Mark[] = [];

  constructor(
    list: Element,
    private readonly column: Element,
  ) {
    const edge = list.getBoundingClientRect().top;
    let element = childAt(column, edge);
    for (; element && this.marks.length < DEPTH; element = childAt(element, edge)) {
      this.marks.push({ element, offset: this.offsetOf(element) });
    }
  }

  /** In pixels; positive when it has moved down. */
  get shift(): number {
    const mark = this.marks.findLast(({ element }) => element.isConnected);
    return mark ? this.offsetOf(mark.element) - mark.offset : 0;
  }

  private offsetOf(element: Element): number {
    return element.getBoundingClientRect().top - this.column.getBoundingClientRect().top;
  }
}

/** Each element with its position: the identity of the rows of a list that is only ever replaced whole. */
export function withPositions<Element>(list: readonly Element[]): [position: number, element: Element][] {
  return [...list.entries()];
}

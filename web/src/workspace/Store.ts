/** Something a view can watch. The shape is the one that React's `useSyncExternalStore` takes. */
export interface Watchable<State> {
  /** Answers the function that ends the subscription. */
  readonly subscribe: (listener: () => void) => () => void;
  /** The same object until something changes. */
  readonly get: () => State;
}

/** An immutable record and those who watch it. A change that leaves every field as it was tells nobody. */
export class Store<State extends object> implements Watchable<State> {
  #state: State;
  readonly #listeners = new Set<() => void>();

  constructor(initial: State) {
    this.#state = initial;
  }

  readonly get = (): State => this.#state;

  readonly subscribe = (listener: () => void): (() => void) => {
    this.#listeners.add(listener);
    return () => this.#listeners.delete(listener);
  };

  /** Calls back whenever the selected value becomes another. Answers the function that ends this. */
  watch<Value>(select: (state: State) => Value, onChange: (value: Value) => void): () => void {
    let last = select(this.#state);
    return this.subscribe(() => {
      const value = select(this.#state);
      if (Object.is(value, last)) return;
      last = value;
      onChange(value);
    });
  }

  protected set(changes: Partial<State>): void {
    const next = { ...this.#state, ...changes };
    if (sameFields(next, this.#state)) return;
    this.#state = next;
    for (const listener of [...this.#listeners]) listener();
  }
}

/** Whether two records, or two lists, hold the very same values. */
export function sameFields(a: object, b: object): boolean {
  const fields = Object.entries(a);
  return (
    fields.length === Object.keys(b).length && fields.every(([key, value]) => Object.is(value, Reflect.get(b, key)))
  );
}

/** Whether two lists hold flat records of the same values. */
export function sameRecords(a: readonly object[], b: readonly object[]): boolean {
  return a.length === b.length && a.every((record, index) => sameFields(record, b[index] ?? {}));
}

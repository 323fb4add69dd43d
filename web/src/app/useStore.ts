import { useSyncExternalStore } from "react";
import type { Watchable } from "../workspace/Store";

/**
 * A store's state, or one value of it: with `select` the component renders again only when that value changes.
 * `select` has to answer a primitive or something the state already holds, never a new object or list.
 */
export function useStore<State>(store: Watchable<State>): State;
export function useStore<State, Value>(store: Watchable<State>, select: (state: State) => Value): Value;
export function useStore<State>(store: Watchable<State>, select?: (state: State) => unknown): unknown {
  return useSyncExternalStore(store.subscribe, select ? () => select(store.get()) : store.get);
}

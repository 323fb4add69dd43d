import { useCallback, useEffect, useState } from "react";

/** A state that falls back to undefined `lifetime` milliseconds after it was last set, even to the same value. */
export function useExpiring<Value>(lifetime: number): [Value | undefined, (value: Value | undefined) => void] {
  const [held, setHeld] = useState<{ value: Value }>();
  useEffect(() => {
    if (!held) return;
    const timer = setTimeout(() => setHeld(undefined), lifetime);
    return () => clearTimeout(timer);
  }, [held, lifetime]);
  const set = useCallback((value: Value | undefined) => setHeld(value === undefined ? undefined : { value }), []);
  return [held?.value, set];
}

import { useEffect, useEffectEvent } from "react";

/** Hears every key pressed in the window, after whatever has the focus, for as long as the component is mounted. */
export function useWindowKeyDown(onKeyDown: (event: KeyboardEvent) => void): void {
  const pressed = useEffectEvent(onKeyDown);
  useEffect(() => {
    const listener = (event: KeyboardEvent) => pressed(event);
    window.addEventListener("keydown", listener);
    return () => window.removeEventListener("keydown", listener);
  }, []);
}

import { useEffect, useMemo, useState } from "react";
import { type UpdateFlow, Updater } from "../workspace/update/Updater";
import { useStore } from "./useStore";

const UPDATE_CHECK_DELAY = 4_000;

/** Checks once, silently, a little while after it was enabled, so that the check does not compete with the start. */
export function useUpdateFlow(enabled: boolean): UpdateFlow {
  const [updater] = useState(() => new Updater());
  const status = useStore(updater);
  const { check, install, dismiss } = updater;

  useEffect(() => {
    if (!enabled) return;
    const timer = setTimeout(() => void check(true), UPDATE_CHECK_DELAY);
    return () => clearTimeout(timer);
  }, [enabled, check]);

  return useMemo(() => ({ ...status, check, install, dismiss }), [status, check, install, dismiss]);
}

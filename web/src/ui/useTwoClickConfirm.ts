import { useExpiring } from "./useExpiring";

const ARMED_TIME = 3500;

export interface TwoClickConfirm {
  /** The id whose next click confirms. */
  armed: string | undefined;
  /** Call on every click. True when this click confirms; otherwise the id is armed, in place of any other. */
  arm: (id: string) => boolean;
}

export function useTwoClickConfirm(): TwoClickConfirm {
  const [armed, setArmed] = useExpiring<string>(ARMED_TIME);
  return {
    armed,
    arm(id) {
      setArmed(id === armed ? undefined : id);
      return id === armed;
    },
  };
}

import { useEffect, useState } from "react";

/**
 * How many of `count` things to render now: `piece` at first, and a piece more in each frame after that, so that a
 * long list that comes all at once does not hold up the frame that shows its beginning. It follows `count` as that
 * grows.
 */
export function useInPieces(count: number, piece: number): number {
  const [shown, setShown] = useState(piece);
  useEffect(() => {
    if (shown >= count) return;
    const frame = requestAnimationFrame(() => setShown(shown + piece));
    return () => cancelAnimationFrame(frame);
  }, [shown, count, piece]);
  return Math.min(shown, count);
}

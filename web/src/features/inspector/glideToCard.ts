const GAP_ABOVE = 12;
const EASING_FRAMES = 12;
const SETTLING_FRAMES = 6;

let nextFrame = 0;

/**
 * From the next frame on, scrolls smoothly until the list's card at `index` is at the top. The engine's own smooth
 * scrolling fixes its goal at the start and would miss: the cards learn their heights only as they come into view.
 */
export function glideToCard(list: Element, index: number): void {
  const step = (frame: number) => {
    const card = list.children[index];
    if (!card) return;
    const distance = card.getBoundingClientRect().top - list.getBoundingClientRect().top - GAP_ABOVE;
    list.scrollTop += frame < EASING_FRAMES ? distance * 0.35 : distance;
    if (frame < EASING_FRAMES + SETTLING_FRAMES) nextFrame = requestAnimationFrame(() => step(frame + 1));
  };
  cancelAnimationFrame(nextFrame);
  nextFrame = requestAnimationFrame(() => step(0));
}

import { distanceToEnd } from "./distanceToEnd";
import { ScrollAnchor } from "./ScrollAnchor";

/** Nearer to the end than this, in pixels, the list stays at the end as it grows. */
const STICKY_DISTANCE = 90;

/**
 * How long the list holds still after the reader has scrolled up, in milliseconds. A turn of the wheel is played over
 * many frames of a few pixels each; pulled back in every one of them, the reader could never leave a streaming answer.
 */
const HOLD_TIME = 300;

interface ScrollerEvents {
  onStuckChange(stuck: boolean): void;
  /** Less than a screen is left above the reader. */
  onNearTop(): void;
  /** The list has moved to its end and will stay there. */
  onFollow(): void;
}

/** Keeps the transcript either at its end or, while the user reads further up, exactly where it is. */
export class ListScroller {
  private stuck = true;
  /** A card that waits for an answer must not move away under the pointer. */
  private paused = false;
  /** On the way to the end at the user's request: being far from it does not count. */
  private gliding = false;
  private heldUntil = 0;
  private lastTop = 0;
  private anchor?: ScrollAnchor;
  private readonly listeners = new AbortController();
  private readonly sizes = new ResizeObserver((changes) => this.resized(changes));

  constructor(
    private readonly list: HTMLElement,
    private readonly column: HTMLElement,
    private readonly events: ScrollerEvents,
  ) {
    const options = { passive: true, signal: this.listeners.signal };
    list.addEventListener("scroll", () => this.scrolled(), options);
    list.addEventListener("wheel", ({ deltaY }) => deltaY < 0 && this.hold(), options);
    // An image has no height until it has loaded.
    list.addEventListener("load", () => this.settle(), { ...options, capture: true });
    this.sizes.observe(list);
    this.sizes.observe(column);
  }

  dispose(): void {
    this.listeners.abort();
    this.sizes.disconnect();
    // What comes next, a list or an agent that is still starting, begins at its end.
    this.events.onStuckChange(true);
  }

  /** To be called after every render, before it is painted. */
  rendered(paused: boolean): void {
    this.paused = paused;
    this.settle();
  }

  /** Displayed, and no taller than its box: there is nothing yet to scroll to. */
  get unfilled(): boolean {
    return this.list.clientHeight > 0 && this.list.scrollHeight <= this.list.clientHeight;
  }

  jumpToEnd(): void {
    this.moveTo(this.list.scrollHeight);
  }

  /** The reader's own request: it ends any hold that scrolling up began. */
  glideToEnd(): void {
    this.stuck = true;
    this.gliding = true;
    this.heldUntil = 0;
    this.list.scrollTo({ top: this.list.scrollHeight, behavior: "smooth" });
    this.events.onStuckChange(true);
  }

  private get following(): boolean {
    return this.stuck && !this.paused && performance.now() >= this.heldUntil;
  }

  private settle(): void {
    if (this.following) this.jumpToEnd();
    else this.keepPlace();
  }

  private keepPlace(): void {
    // A list that is not displayed has no measurements.
    const shift = this.list.clientHeight > 0 ? (this.anchor?.shift ?? 0) : 0;
    if (Math.abs(shift) < 1) return;
    // When the list has become too short for its position, the engine has already moved it.
    const top = distanceToEnd(this.list) < 1 ? Math.max(this.lastTop, this.list.scrollTop) : this.list.scrollTop;
    this.moveTo(top + shift);
  }

  private moveTo(top: number): void {
    this.list.scrollTop = top;
    this.notePlace();
  }

  private notePlace(): void {
    this.lastTop = this.list.scrollTop;
    this.anchor = new ScrollAnchor(this.list, this.column);
  }

  private hold(): void {
    this.gliding = false;
    this.heldUntil = performance.now() + HOLD_TIME;
  }

  private scrolled(): void {
    // The echo of a jump to the end comes a frame late. A panel may have opened since and made every line wrap, which
    // must not pass for the reader having left the end.
    if (this.following && !this.gliding && this.list.scrollTop === this.lastTop) {
      this.events.onFollow();
      return;
    }
    if (this.list.scrollTop < this.lastTop && distanceToEnd(this.list) >= 1) this.hold();
    this.keepPlace();
    if (this.list.scrollTop !== this.lastTop) this.notePlace();
    this.checkEnd();
    this.checkTop();
    if (this.following && !this.gliding) this.events.onFollow();
  }

  private resized(changes: readonly ResizeObserverEntry[]): void {
    // The column alone also grows when the user unfolds a step, which must stay under the pointer.
    if (changes.some(({ target }) => target === this.list)) this.settle();
    else this.keepPlace();
    // The end can come to the reader without any scrolling.
    if (!this.stuck) this.checkEnd();
    this.checkTop();
  }

  private checkEnd(): void {
    const atEnd = distanceToEnd(this.list) < STICKY_DISTANCE;
    if (atEnd) this.gliding = false;
    this.stuck = atEnd || this.gliding;
    this.events.onStuckChange(this.stuck);
  }

  private checkTop(): void {
    if (this.list.scrollTop < this.list.clientHeight) this.events.onNearTop();
  }
}

// The document of every page test. It has what the page's engine gives the page and jsdom lacks, and a test fails when
// the page reports an error in it: to the console, to React's error reporting or as a rejection that nobody handled.
// An error boundary that catches a fault does not hide it either, since React reports what it catches.
import { format } from "node:util";
import { act } from "react";
import { afterAll, afterEach, beforeAll, beforeEach } from "vitest";

const reported: string[] = [];
const expected: { pattern: RegExp; seen: boolean }[] = [];

function describeError(value: unknown): string {
  return value instanceof Error ? `${value.name}: ${value.message}` : String(value);
}

/** Answers whether the calling test declared it. */
function report(...values: unknown[]): boolean {
  // React's own reports are format strings with the error as an argument.
  const text = format(...values.map((value) => (value instanceof Error ? describeError(value) : value)));
  reported.push(text);
  return expected.some(({ pattern }) => pattern.test(text));
}

/**
 * Declares an error that the calling test provokes on purpose. The test fails unless the page reports one that
 * matches, and every error reported still has to match one that was declared.
 */
export function expectPageError(pattern: RegExp): void {
  expected.push({ pattern, seen: false });
}

const originalError = console.error;
const onWindowError = ({ error, message }: ErrorEvent) => report(error ?? message);
const onRejection = (reason: unknown) => report("Unhandled rejection:", reason);
/** jsdom says so on its own console when the page calls what it does not implement, and the engine does. */
const onJsdomError = (error: Error) => report(error);
const jsdomConsole = (): { on: typeof process.on; off: typeof process.off } | undefined =>
  Reflect.get(globalThis, "jsdom")?.virtualConsole;

beforeAll(() => {
  addEventListener("error", onWindowError);
  process.on("unhandledRejection", onRejection);
  jsdomConsole()?.on("jsdomError", onJsdomError);
});
afterAll(() => {
  removeEventListener("error", onWindowError);
  process.off("unhandledRejection", onRejection);
  jsdomConsole()?.off("jsdomError", onJsdomError);
});

beforeEach(() => {
  reported.length = 0;
  expected.length = 0;
  console.error = (...values: unknown[]) => {
    if (!report(...values)) originalError(...values);
  };
});

afterEach(() => {
  console.error = originalError;
  const unexpected = reported.filter((text) => {
    const match = expected.find(({ pattern }) => pattern.test(text));
    if (match) match.seen = true;
    return !match;
  });
  const missing = expected.filter(({ seen }) => !seen).map(({ pattern }) => String(pattern));
  if (unexpected.length > 0) throw new Error(`The page reported errors:\n${unexpected.join("\n")}`);
  if (missing.length > 0) throw new Error(`The page reported no error like ${missing.join(", ")}`);
});

// What follows stands in for the engine's own. jsdom lays nothing out: every box measures zero, nothing scrolls, and
// what depends on real sizes is tested in the real window.

/**
 * Tells the observers of `target`, or of every observed element, of its size now, as the engine does after a layout.
 * A test that wants other sizes than zero stubs `getBoundingClientRect` first.
 */
export function resizeObserved(target?: Element): void {
  for (const observer of TestResizeObserver.all) observer.notify(target);
}

function entryOf(target: Element): ResizeObserverEntry {
  const contentRect = target.getBoundingClientRect();
  const size = [{ inlineSize: contentRect.width, blockSize: contentRect.height }];
  return { target, contentRect, borderBoxSize: size, contentBoxSize: size, devicePixelContentBoxSize: size };
}

/** React's updates in a test must be wrapped, as Testing Library wraps the events that it fires. */
function asEngineEvent(deliver: () => void): void {
  if (Reflect.get(globalThis, "IS_REACT_ACT_ENVIRONMENT")) act(deliver);
  else deliver();
}

class TestResizeObserver implements ResizeObserver {
  static readonly all = new Set<TestResizeObserver>();
  readonly #targets = new Set<Element>();

  constructor(private readonly callback: ResizeObserverCallback) {}

  observe(target: Element): void {
    if (!(target instanceof Element)) throw new TypeError("ResizeObserver.observe takes an Element");
    if (this.#targets.has(target)) return;
    this.#targets.add(target);
    TestResizeObserver.all.add(this);
    // The engine tells of the first size at the next frame.
    requestAnimationFrame(() => this.notify(target));
  }

  unobserve(target: Element): void {
    this.#targets.delete(target);
  }

  disconnect(): void {
    this.#targets.clear();
    TestResizeObserver.all.delete(this);
  }

  notify(target?: Element): void {
    const targets = [...this.#targets].filter((observed) => target === undefined || observed === target);
    if (targets.length === 0) return;
    // The engine reports an error of the callback and goes on; so does this, and the test fails by it.
    asEngineEvent(() => {
      try {
        this.callback(targets.map(entryOf), this);
      } catch (error) {
        report("ResizeObserver callback:", error);
      }
    });
  }
}

globalThis.ResizeObserver = TestResizeObserver;

/** Nothing scrolls in a document that has no layout; the call is what the page relies on being there. */
Element.prototype.scrollIntoView = () => {};

Element.prototype.scrollTo = function scrollTo(this: Element, options?: ScrollToOptions | number, y?: number) {
  const { left, top } = typeof options === "number" ? { left: options, top: y } : (options ?? {});
  if (left !== undefined) this.scrollLeft = left;
  if (top !== undefined) this.scrollTop = top;
};

/** What the engine answers for the default options: false inside anything not rendered. */
Element.prototype.checkVisibility = function checkVisibility(this: Element) {
  if (!this.isConnected) return false;
  for (let element: Element | null = this; element; element = element.parentElement) {
    if (getComputedStyle(element).display === "none") return false;
  }
  return true;
};

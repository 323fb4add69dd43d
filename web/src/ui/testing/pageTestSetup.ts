// The document of every page test. It has what the page's engine gives the page and jsdom lacks, and a test fails when
// the page reports an error in it: to the console, to React's error reporting or as a rejection that nobody handled.
// An error boundary that catches a fault does not hide it either, since React reports what it catches. An error that
// the page reports while no test runs, before the first, between two or after the last, fails the file.
import type { EventEmitter } from "node:events";
import { setTimeout as nextTurn } from "node:timers/promises";
import { configure } from "@testing-library/react";
import { act } from "react";
import { afterAll, afterEach, beforeEach, expect } from "vitest";
import { PAGE_WAIT_MS } from "../../base/testing/deadlines";
import { describeReport, type ErrorKind, PageErrorLedger } from "./pageErrors";

// A busy machine draws slowly: what a test waits to see on the page is given the page tests' wait.
configure({ asyncUtilTimeout: PAGE_WAIT_MS });

/** The running test's, and none between tests. */
let ledger: PageErrorLedger | undefined;
let lastTest: string | undefined;
/** What the page reported while no test ran, and when. */
const outside: string[] = [];
const originalError = console.error;
/** How often jsdom, pretending to be visual as the test environment has it, draws a frame. */
const FRAME_MS = 1000 / 60;

const noTestRuns = () => (lastTest === undefined ? "Before the first test" : `After "${lastTest}"`);

/** Counts what the page reported against what the running test declared, and shows what that does not excuse. */
function report(...values: unknown[]): void {
  if (ledger?.report(values)) return;
  if (!ledger) outside.push(`${noTestRuns()}: ${describeReport(values)}`);
  originalError(...values);
}

/**
 * Declares an error that the calling test provokes on purpose: its kind and its whole message, and how many times the
 * page reports it. The test fails unless the page reports it that often, and every other error fails it too.
 */
export function expectPageError(kind: ErrorKind, message: string, times = 1): void {
  if (!ledger) throw new Error("expectPageError declares what a test provokes, and is called from within the test");
  ledger.declare(kind, message, times);
}

// Taken as handled, since it is reported here: jsdom would tell of it once more as an uncaught error.
const onWindowError = (event: ErrorEvent) => {
  event.preventDefault();
  report(event.error ?? event.message);
};
const onRejection = (reason: unknown) => report("Unhandled rejection:", reason);
/** jsdom says so on its own console when the page calls what it does not implement, and the engine does. */
const onJsdomError = (error: Error) => report(error);
const jsdomConsole = (): EventEmitter | undefined => Reflect.get(globalThis, "jsdom")?.virtualConsole;

// Everything the page reports is heard from the moment the test file is loaded, and up to its end.
console.error = report;
addEventListener("error", onWindowError);
process.on("unhandledRejection", onRejection);
// jsdom prints its errors on a console of its own as well: this speaks for it, and keeps quiet what a test declared.
jsdomConsole()?.removeAllListeners("jsdomError");
jsdomConsole()?.on("jsdomError", onJsdomError);

beforeEach(() => {
  ledger = new PageErrorLedger();
});

afterEach(() => {
  const faults = ledger?.faults() ?? [];
  ledger = undefined;
  lastTest = expect.getState().currentTestName;
  if (faults.length > 0) throw new Error(faults.join("\n"));
});

// After the tests, hooks run in the reverse order of their making, and this file's are made first: this is the last.
afterAll(async () => {
  // What the last test left due by the next frame reports now, rather than be cut off with the file. The wait is on
  // the real clock, which a test's fake timers leave alone.
  await nextTurn(FRAME_MS);
  console.error = originalError;
  removeEventListener("error", onWindowError);
  process.off("unhandledRejection", onRejection);
  jsdomConsole()?.off("jsdomError", onJsdomError);
  if (outside.length > 0) throw new Error(`The page reported errors while no test ran:\n${outside.join("\n")}`);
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

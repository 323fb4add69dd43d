// How a page test weighs the errors that the page reported against those that the test provoked on purpose. A test
// names each error that it provokes by its kind and its whole message, and how often: a pattern would excuse the next
// fault whose text happens to hold it.
import { format, inspect, types } from "node:util";

/** A class of errors. jsdom throws those of its own realm, so a kind is told by its class's name. */
export type ErrorKind = abstract new (...args: never[]) => Error;

interface Declared {
  kind: string;
  message: string;
  times: number;
  seen: number;
}

function isError(value: unknown): value is Error {
  return types.isNativeError(value) || value instanceof Error || value instanceof DOMException;
}

const kindOf = (error: Error): string => Object.getPrototypeOf(error)?.constructor?.name ?? error.name;

/** Reads as the error's kind and message wherever a format string puts it, and unquoted. */
function errorWord(error: Error): object {
  const text = `${kindOf(error)}: ${error.message}`;
  return { [inspect.custom]: () => text, toString: () => text };
}

/** The report as a reader would look for it, with each error as its kind and message. */
export function describeReport(values: readonly unknown[]): string {
  // React's own reports are format strings with the error as an argument.
  return format(...values.map((value) => (isError(value) ? errorWord(value) : value)));
}

const timesText = (count: number) => (count === 1 ? "once" : `${count} times`);

/** The errors that the page reported in one test, against those that the test declared. */
export class PageErrorLedger {
  readonly #declared: Declared[] = [];
  readonly #undeclared: string[] = [];

  declare(kind: ErrorKind, message: string, times: number): void {
    if (!Number.isInteger(times) || times < 1) throw new RangeError(`An error is declared once or more, not ${times}`);
    this.#declared.push({ kind: kind.name, message, times, seen: 0 });
  }

  /**
   * Takes one report of the page, as its values were given to the console, and answers whether a declaration excused
   * it. Only an error of the declared kind and message is excused, and no more often than declared; a report that
   * holds no error is never excused.
   */
  report(values: readonly unknown[]): boolean {
    const error = values.find(isError);
    const declared =
      error &&
      this.#declared.find(
        ({ kind, message, times, seen }) => seen < times && kind === kindOf(error) && message === error.message,
      );
    if (declared) declared.seen++;
    else this.#undeclared.push(describeReport(values));
    return declared !== undefined;
  }

  /** What fails the test: each report that nothing excused, and each declared error that came too seldom. */
  faults(): string[] {
    const missing = this.#declared
      .filter(({ times, seen }) => seen < times)
      .map(
        ({ kind, message, times, seen }) =>
          `${kind}: ${message} was declared ${timesText(times)} and reported ${timesText(seen)}`,
      );
    return [
      ...(this.#undeclared.length > 0 ? [`The page reported errors:\n${this.#undeclared.join("\n")}`] : []),
      ...(missing.length > 0 ? [`The page reported too few errors:\n${missing.join("\n")}`] : []),
    ];
  }
}

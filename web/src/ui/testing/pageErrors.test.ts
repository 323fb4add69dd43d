import { execFile } from "node:child_process";
import { basename, join } from "node:path";
import { promisify } from "node:util";
import { act } from "@testing-library/react";
import { createElement as h } from "react";
import { expect, it } from "vitest";
import { ErrorBoundary } from "../ErrorBoundary";
import { type ErrorKind, PageErrorLedger } from "./pageErrors";
import { expectPageError, resizeObserved } from "./pageTestSetup";
import { renderInEnglish } from "./render";

const BOOM = "boom is not a function";

it.each<[string, [ErrorKind, string, number][], unknown[][], string[]]>([
  ["the error it declares", [[TypeError, BOOM, 1]], [["%o", new TypeError(BOOM)]], []],
  [
    "no error of another kind",
    [[Error, BOOM, 1]],
    [[new TypeError(BOOM)]],
    [
      `The page reported errors:\nTypeError: ${BOOM}`,
      `The page reported too few errors:\nError: ${BOOM} was declared once and reported 0 times`,
    ],
  ],
  [
    "no error whose message only holds the declared one",
    [[Error, "boom", 1]],
    [[new Error("kaboom elsewhere")]],
    [
      `The page reported errors:\nError: kaboom elsewhere`,
      `The page reported too few errors:\nError: boom was declared once and reported 0 times`,
    ],
  ],
  [
    "no text that holds no error",
    [[Error, "boom", 1]],
    [["boom"]],
    [
      "The page reported errors:\nboom",
      "The page reported too few errors:\nError: boom was declared once and reported 0 times",
    ],
  ],
  [
    "an error declared once only once",
    [[TypeError, BOOM, 1]],
    [[new TypeError(BOOM)], [new TypeError(BOOM)]],
    [`The page reported errors:\nTypeError: ${BOOM}`],
  ],
  ["an error declared twice both times", [[TypeError, BOOM, 2]], [[new TypeError(BOOM)], [new TypeError(BOOM)]], []],
  [
    "an error declared twice, and misses it when it comes once",
    [[TypeError, BOOM, 2]],
    [[new TypeError(BOOM)]],
    [`The page reported too few errors:\nTypeError: ${BOOM} was declared 2 times and reported once`],
  ],
  [
    "an error declared in two declarations twice",
    [
      [TypeError, BOOM, 1],
      [TypeError, BOOM, 1],
    ],
    [[new TypeError(BOOM)], [new TypeError(BOOM)]],
    [],
  ],
])("excuses %s", (_, declared, reports, faults) => {
  const ledger = new PageErrorLedger();
  for (const [kind, message, times] of declared) ledger.declare(kind, message, times);
  for (const values of reports) ledger.report(values);
  expect(ledger.faults()).toEqual(faults);
});

function Fragile(): never {
  throw new RangeError("out of range");
}

// Each fails the test unless the report reaches the check, and reaches it once.
it.each<[string, ErrorKind, string, () => unknown]>([
  ["on the console", TypeError, BOOM, () => console.error("Refused: %o", new TypeError(BOOM))],
  ["to an error boundary", RangeError, "out of range", () => renderInEnglish(h(ErrorBoundary, null, h(Fragile)))],
  [
    "from an event handler",
    SyntaxError,
    "no handler",
    () => {
      const button = document.body.appendChild(document.createElement("button"));
      button.addEventListener("click", () => {
        throw new SyntaxError("no handler");
      });
      button.click();
      button.remove();
    },
  ],
  [
    "as a rejection that nobody handled",
    Error,
    "refused",
    () => {
      void Promise.reject(new Error("refused"));
      return new Promise((resolve) => process.once("unhandledRejection", resolve));
    },
  ],
  ["from jsdom, of what it lacks", Error, "Not implemented: window.alert", () => window.alert("hello")],
  [
    "from a ResizeObserver's callback",
    TypeError,
    "no size",
    () => {
      const observer = new ResizeObserver(() => {
        throw new TypeError("no size");
      });
      observer.observe(document.body);
      resizeObserved();
      observer.disconnect();
    },
  ],
  [
    "of jsdom's own realm by its class",
    TypeError,
    "Failed to execute 'appendChild' on 'Node': parameter 1 is not of type 'Node'.",
    () => {
      try {
        document.body.appendChild("text" as never);
      } catch (error) {
        console.error(error);
      }
    },
  ],
])("excuses a declared error reported %s", async (_, kind, message, provoke) => {
  expectPageError(kind, message);
  await act(provoke);
});

it("fails a file whose page reports an error that no test declared, in a test or while none runs", async () => {
  const root = join(import.meta.dirname, "../../../..");
  const config = join(import.meta.dirname, "errorFixtures/vitest.config.ts");
  // A vitest of its own, which takes nothing of this one's run.
  const env = Object.fromEntries(Object.entries(process.env).filter(([name]) => !name.startsWith("VITEST")));
  const run = promisify(execFile)(
    process.execPath,
    [join(root, "node_modules/vitest/vitest.mjs"), "run", "--config", config, "--reporter=json"],
    { cwd: root, env, maxBuffer: 16 * 1024 * 1024 },
  );
  const { stdout } = await run.catch((failed: { stdout: string }) => failed);
  const { testResults } = JSON.parse(stdout) as { testResults: { name: string; status: string }[] };
  const outcomes = Object.fromEntries(testResults.map(({ name, status }) => [basename(name, ".fixture.ts"), status]));
  expect(outcomes).toEqual({
    "passes-declared": "passed",
    "fails-undeclared": "failed",
    "fails-between-tests": "failed",
    "fails-after-last-test": "failed",
  });
}, 60_000);

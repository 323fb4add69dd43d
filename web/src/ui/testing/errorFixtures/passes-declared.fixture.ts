import { expect, it } from "vitest";
import { expectPageError } from "../pageTestSetup";

it("provokes the error it declares", () => {
  expectPageError(TypeError, "boom is not a function");
  console.error(new TypeError("boom is not a function"));
  expect(true).toBe(true);
});

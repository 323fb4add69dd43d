import { it } from "vitest";
import { expectPageError } from "../pageTestSetup";

it("reports an error near the one it declares", () => {
  expectPageError(Error, "boom");
  console.error(new Error("kaboom elsewhere"));
});

import { afterAll, describe, it } from "vitest";

describe("a group that reports once its tests are done", () => {
  afterAll(() => console.error(new Error("between two tests")));
  it("passes", () => {});
});

it("passes after it", () => {});

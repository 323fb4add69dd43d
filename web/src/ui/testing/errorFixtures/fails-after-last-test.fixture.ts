import { it } from "vitest";

it("passes, and leaves a report due a moment later", () => {
  setTimeout(() => console.error(new Error("after the last test")), 5);
});

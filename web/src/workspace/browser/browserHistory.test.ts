import { expect, it } from "vitest";
import { browserBack, browserForward, EMPTY_BROWSER_HISTORY, pushBrowserEntry } from "./browserHistory";

const visit = (urls: string[]) =>
  urls.reduce((history, url) => pushBrowserEntry(history, { url, label: url }), EMPTY_BROWSER_HISTORY);

it("replaces the entry of the current address and drops the forward entries", () => {
  const history = pushBrowserEntry(browserBack(visit(["a", "b", "c"])), { url: "b", label: "again" });
  expect(history.entries.map((entry) => entry.label)).toEqual(["a", "again"]);
  expect(history.index).toBe(1);
});

it("keeps the last fifty pages and never steps past either end", () => {
  const history = visit(Array.from({ length: 51 }, (_, page) => `p${page}`));
  expect([history.entries[0]?.url, history.index]).toEqual(["p1", 49]);
  expect(browserForward(history)).toBe(history);
  expect(browserBack(visit(["a"])).index).toBe(0);
});

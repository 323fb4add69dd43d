import { expect, it } from "vitest";
import { readEntries } from "../agent/responses";
import { basename, isHtmlPath } from "../base/paths";
import { assistantsAfter, branchEntryId, branchPath } from "./branching";
import { formatMoney, usageBadge } from "./format";
import { assistant, tool, user } from "./testing/builders";
import { summarizeToolCall } from "./toolSummary";
import { groupTurns, splitSegments } from "./turns";

it.each([
  ["bash", { command: "ls  -l", path: "x" }, "ls  -l"],
  ["grep", { pattern: "a", path: "src" }, "src"],
  ["grep", { pattern: "a", path: 5 }, "a (5)"],
  ["background_wait", { id: "job" }, "job"],
  ["memory", { action: "forget", id: "m1", text: "no" }, "m1"],
  ["subagent", { description: " ", task: " look\n around " }, "look around"],
  ["question", { questions: [{ header: " Colour " }, {}, {}] }, "Colour +2"],
  ["todowrite", { todos: [{ status: "completed" }, {}, {}, null] }, "1/4"],
  ["other", {}, ""],
  ["other", { a: `${"x".repeat(152)}😀😀` }, `{"a":"${"x".repeat(152)}😀…`],
])("summarises a call of %s (%#)", (name, args, expected) => expect(summarizeToolCall(name, args)).toBe(expected));

it("shows a turn with tools as one activity item and its answer, and keeps the item while its parts stay", () => {
  const [first, second, answer] = [
    assistant("a", [tool("t1")]),
    assistant("b", [tool("t2")]),
    assistant("c", ["Done"]),
  ];
  const merged = assistant("a", [tool("t1"), tool("t2")]);
  const review = assistant("r", [tool("t3")], { review: true });
  const grouped = groupTurns([user("u"), first, second, answer, review]);
  expect(grouped).toEqual([user("u"), merged, answer, review]);
  const failed = assistant("c", [tool("t4")], { error: "no" });
  expect(groupTurns([first, second, failed])[0]).toBe(grouped[1]);
  expect(groupTurns([first, assistant("b", [], { streaming: true })])).toEqual([{ ...first, streaming: true }]);
  expect(groupTurns([answer, answer])).toHaveLength(2);
});

it("cuts a message into texts and groups of steps, leaving blank blocks out", () => {
  const { blocks } = assistant("a", [
    "Hi",
    { kind: "thinking", text: " " },
    tool("t1"),
    " ",
    tool("t2"),
    "Bye",
    tool("t3"),
  ]);
  expect(splitSegments(blocks)).toEqual([
    { kind: "text", key: "txt-0", text: "Hi" },
    { kind: "activity", key: "act-1", blocks: [tool("t1"), tool("t2")], isLast: false },
    { kind: "text", key: "txt-5", text: "Bye" },
    { kind: "activity", key: "act-6", blocks: [tool("t3")], isLast: true },
  ]);
});

it("finds the end of the turn to branch from, on a path that may run in a circle", () => {
  const roles = ["user", "assistant", "toolResult", "user", "assistant"];
  const chain = roles.map((role, n) => ({
    id: `e${n}`,
    parentId: `e${(n + 4) % 5}`,
    type: "message",
    message: { role },
  }));
  const { entries, leafId } = readEntries({
    data: { entries: [{ id: "side", parentId: "e1" }, ...chain], leafId: "e4" },
  });
  const path = branchPath(entries, leafId);
  expect(path.map((entry) => entry.id)).toEqual(["e0", "e1", "e2", "e3", "e4"]);
  expect([0, 1, 2].map((n) => branchEntryId(path, n))).toEqual(["e4", "e2", null]);
  const items = [assistant("a", []), user("u"), assistant("b", [])];
  expect(["a", "b", "u"].map((id) => assistantsAfter(items, id))).toEqual([1, 0, null]);
});

it("formats money and paths", () => {
  expect([12_500, 500_000, -1_234_567].map((micros) => formatMoney(micros, "en"))).toEqual([
    "$0.0125",
    "$0.50",
    "-$1.23",
  ]);
  expect(["a/b//", "C:\\x\\y", "/"].map(basename)).toEqual(["b", "y", "/"]);
  expect(["A.HTML?x=1", "a.htm#top", "a.html.bak", "a?b.html"].map(isHtmlPath)).toEqual([true, true, false, false]);
});

it.each([
  [{}, false],
  [{ balance_micros: 0 }, true],
  [{ account_status: "suspended" }, true],
  [{ plan: { label: "Pro", status: "past_due", period_end: 0, cancels_at_period_end: false } }, true],
])("warns on the usage badge for %j: %s", (fields, warn) => {
  const report = {
    balance_micros: 1,
    spent_this_month_micros: 0,
    free_daily_micros: 0,
    account_status: "active",
    plan: null,
  };
  expect(usageBadge({ ...report, ...fields }, "en").warn).toBe(warn);
});

import { screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { createElement } from "react";
import { describe, expect, it, vi } from "vitest";
import { assistant, tool, user } from "../../chat/testing/builders";
import { texts } from "../../ui/testing/page";
import { renderInEnglish } from "../../ui/testing/render";
import { EMPTY_BROWSER_HISTORY, pushBrowserEntry } from "../../workspace/browser/browserHistory";
import { Inspector, type InspectorProps } from "./Inspector";

const ITEMS = [
  user("u1"),
  assistant("a1", [
    tool("w1", "write", { args: { path: "index.html", content: "<p>a b</p>\n" } }),
    tool("e1", "edit", { args: { path: "src/z.ts" }, diff: "-one\n+two\n" }),
    tool("w2", "write", { args: { path: "failed.md" }, status: "error", output: "denied" }),
    tool("e2", "edit", { args: { path: "src/Ä.ts", newText: "plain" } }),
  ]),
  user("u2"),
  assistant("a2", [tool("e3", "edit", { args: { path: "src/z.ts" }, diff: "-two\n+three\n+four\n" })]),
];

const press = (name: string | RegExp, role = "button") => userEvent.click(screen.getByRole(role, { name }));

function show(changes: Partial<InspectorProps> = {}) {
  const browser = {
    nav: EMPTY_BROWSER_HISTORY,
    busy: false,
    error: null,
    onNavigate: vi.fn(),
    onBack() {},
    onForward() {},
    onOpenSystem() {},
  };
  const props: InspectorProps = {
    ...{ tab: "source", items: ITEMS, projectName: "shop", selectedToolId: null, expanded: false, browser },
    ...{
      onSelectTool: vi.fn(),
      onOpenBrowser: vi.fn(),
      onToggleExpand() {},
      onSelectTab() {},
      onCommitOrPush() {},
      onClose() {},
    },
    ...changes,
  };
  const { rerender } = renderInEnglish(createElement(Inspector, props));
  return {
    props,
    update: (next: Partial<InspectorProps>) => rerender(createElement(Inspector, { ...props, ...next })),
  };
}

describe("the review", () => {
  it("sums a file's calls but shows the last, for all changes or the last turn that has any", async () => {
    const { update } = show();
    expect(texts(".review-file-head")).toEqual(["HTMindex.html+1 -0", "TSsrc/z.ts+3 -2", "TSsrc/Ä.ts+1 -0"]);
    expect(texts(".diff-text")).toEqual(["<p>a b</p>", "two", "three", "four", "plain"]);
    await press("All changes");
    expect(texts(".review-file-head")).toEqual(["TSsrc/z.ts+2 -1"]);
    update({ items: [...ITEMS, user("u3"), assistant("a3", ["Nothing to change."])] });
    expect(texts(".review-file")).toHaveLength(3);
  });

  it("keeps its view options and collapsed files across tabs, the selected one too", async () => {
    const { update } = show({ selectedToolId: "e3" });
    await press("View");
    await press(/whitespace/, "menuitemcheckbox");
    await press("Split", "menuitemradio");
    expect(screen.queryByRole("menu")).toBeNull();
    await press(/^src ?\/z\.ts/);
    update({ tab: "activity" });
    update({ tab: "source" });
    expect(texts(".diff-row")).toEqual(["", "1<p>a·b</p>", "1plain", "1plain"]);
    await press("Collapse all");
    expect(texts(".diff-view")).toHaveLength(0);
    await press("Expand all");
    expect(texts(".diff-view")).toHaveLength(3);
  });

  it("lists folders before files in the tree, which folds and filters", async () => {
    show();
    expect(texts(".review-tree-row")).toEqual(["src", "TSÄ.tsM", "TSz.tsM", "HTMindex.htmlA"]);
    await press("src");
    expect(texts(".review-tree-row")).toEqual(["src", "HTMindex.htmlA"]);
    await userEvent.type(screen.getByLabelText("Filter…"), "INDEX");
    expect(texts(".review-tree-head, .review-tree-row")).toEqual(["Changes 1", "HTMindex.htmlA"]);
  });

  it("jumps to a file by keyboard, and to the change that is selected from outside", async () => {
    const { props, update } = show();
    await press("Collapse all");
    await press("Jump to file…");
    await userEvent.keyboard(" Z.T");
    expect(texts(".review-jump .inspector-file-place")).toEqual(["shop/src"]);
    await userEvent.keyboard("{ArrowDown}{Enter}");
    expect(props.onSelectTool).toHaveBeenCalledWith("e3");
    expect([texts(".diff-view").length, screen.queryByRole("dialog")]).toEqual([1, null]);
    update({ selectedToolId: "e2" });
    expect(texts(".review-file.active .diff-text")).toEqual(["plain"]);
  });
});

it("shows documents whatever their status, and every call as activity", async () => {
  const { props, update } = show({ tab: "artifact" });
  expect(texts(".inspector-pre")).toEqual(["<p>a b</p>\n", "denied"]);
  await press("Open in app");
  expect(props.onOpenBrowser).toHaveBeenCalledWith("index.html");
  update({ tab: "activity" });
  expect(texts(".inspector-card")).toHaveLength(5);
  expect(texts(".inspector-card")[2]).toBe("writeerrorfailed.mddenied");
});

it("frames only what may be framed, and makes the frame anew only on request", async () => {
  const { props, update } = show({ tab: "browser" });
  const visit = (url: string) =>
    update({
      browser: { ...props.browser, nav: pushBrowserEntry(EMPTY_BROWSER_HISTORY, { url, label: `at ${url}` }) },
    });
  const address = screen.getByLabelText<HTMLInputElement>("Address");
  await userEvent.type(address, " {Enter}a.test{Enter}");
  expect(vi.mocked(props.browser.onNavigate).mock.calls).toEqual([[" a.test"]]);

  visit("https://a.test/");
  const frame = screen.getByTitle("Page preview");
  expect(address.value).toBe("at https://a.test/");
  await userEvent.type(address, "x");
  visit("https://a.test/");
  expect([address.value, frame.isConnected]).toEqual(["at https://a.test/x", true]);
  await press("Reload");
  expect(screen.getByTitle("Page preview")).not.toBe(frame);

  for (const url of ["quorvel://app/index.html", location.href, "http://ipc.localhost/"]) {
    visit(url);
    expect(screen.queryByTitle("Page preview")).toBeNull();
  }
});

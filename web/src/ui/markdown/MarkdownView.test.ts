import { act, fireEvent, screen } from "@testing-library/react";
import { type ComponentProps, createElement } from "react";
import { renderToStaticMarkup } from "react-dom/server";
import { describe, expect, it, vi } from "vitest";
import { installFakeBridge } from "../../backend/testing/fakeBridge";
import { renderInEnglish } from "../testing/render";
import { growingMarkdownParser, parseMarkdownBlocks } from "./blocks";
import { MarkdownView } from "./MarkdownView";
import { findPathsInText } from "./pathsInText";

const view = (props: ComponentProps<typeof MarkdownView>) => createElement(MarkdownView, props);

/** The markup without wrappers, icons and the attributes that only style. */
function markup(text: string): string {
  return renderToStaticMarkup(view({ text })).replace(
    /<svg.*?<\/svg>|<\/?(?:div|table|tbody|span)[^>]*>| (?:class|type|title)="[^"]*"/g,
    "",
  );
}

it.each([
  ["# One\n###### Six ##\n## Using C#\n#no", "<h2>One</h2><h6>Six</h6><h3>Using C#</h3><p>#no</p>"],
  ["a\r\n  b\r---\n\n* * *", "<p>a\nb\n---</p><hr/>"],
  ["> a\n>*b*\nc", "<blockquote>a <em>b</em></blockquote><p>c</p>"],
  ["- a\n  - b\n  *c*", "<ul><li>a</li><li>b *c*</li></ul>"],
  ["1. a\n  - b\n\n2) c\n9. d", '<ol start="1"><li>a - b</li></ol><ol start="2"><li>c</li><li>d</li></ol>'],
  [
    "|a|b\\|c|\n:--|--\n1|2|3\nx",
    "<thead><tr><th>a</th><th>b|c</th></tr></thead><tr><td>1</td><td>2</td><td>3</td></tr><p>x</p>",
  ],
  ["p\na|b\n--|--", "<p>p\na|b\n--|--</p>"],
  ["**a *b* c** __d__ ** e**", "<p><strong>a <em>b</em> c</strong> <strong>d</strong> ** e**</p>"],
  ["snake_case_word ş_x_ _y_ *a*b \\*c\\*", "<p>snake_case_word ş_x_ <em>y</em> <em>a</em>b *c*</p>"],
  ["`` a`*b* `` ```c`", "<p><code>a`*b*</code> ``<code>c</code></p>"],
  ["(http://a.test/x).", '<p>(<a href="http://a.test/x">http://a.test/x</a>).</p>'],
  ["[`a/b.c` http://x.test](https://a.test)", '<p><a href="https://a.test"><code>a/b.c</code> http://x.test</a></p>'],
  [
    "`a/b.c` `docs/readme` `http://localhost`",
    "<p><button>a/b.c</button> <code>docs/readme</code> <code>http://localhost</code></p>",
  ],
  ["<img src=x onerror=y> [a](javascript:y) [b](notes.md)", "<p>&lt;img src=x onerror=y&gt; a b</p>"],
])("renders %j", (text, expected) => expect(markup(text)).toBe(expected));

it.each([
  ["````c++ x\n```\n~~~~\n`````\n", "c++", "```\n~~~~"],
  ["  ~~~\n    a\n b\n", "", "  a\nb\n"],
])("reads the fence of %j", (markdown, lang, text) =>
  expect(parseMarkdownBlocks(markdown)).toEqual([{ kind: "code", lang, text }]),
);

// Quadratic work on any of these would take minutes.
it.each(["*", "_", "[", "[a](", "`", "/", ".", "a/", "/.", "a.", "/a?", "#", " ", "|", "**_*[`", "> "])(
  "gets through 200 KB of %j",
  (unit) => {
    const text = `${unit.repeat(200_000 / unit.length)}x`;
    expect(parseMarkdownBlocks(`# ${text}\n\n${text}\n${text}`)[0]?.kind).toBe("heading");
    expect(
      findPathsInText(text)
        .map((piece) => (typeof piece === "string" ? piece : piece.raw))
        .join(""),
    ).toBe(text);
  },
);

it("formats a very long table, but shows markup beyond all measure as plain text without losing any", () => {
  const table = (rows: number) => `*a*\r\n\r\nb|c\n--|--\n${"1|2\n".repeat(rows)}\n# end`;
  expect(markup(table(10_000))).toMatch(/<td>2<\/td><\/tr><h2>end<\/h2>$/);
  expect(markup(table(50_000))).toBe(`<p><em>a</em></p><p>${table(50_000).slice(7)}</p>`);
});

it("parses a growing text as it would the whole, and keeps the finished blocks", () => {
  const text = "# T\r\n\r\n- a\n- b|c\n--|--\n\np\n1. x\n2. y\n\na|b\n--x\n```\nq\n```\n> z\n> w\n\nend";
  const parse = growingMarkdownParser();
  for (let length = 0; length <= text.length; length++) {
    expect(parse(text.slice(0, length)).map(({ block }) => block)).toEqual(parseMarkdownBlocks(text.slice(0, length)));
  }
  const finished = parse(text).slice(0, -1);
  expect(parse(`${text} and\n\nmore`).filter((block) => finished.includes(block))).toEqual(finished);
  expect(parse("other").map(({ block }) => block)).toEqual(parseMarkdownBlocks("other"));
});

describe("a click", () => {
  const text =
    "[web](HTTPS://a.test) [page](site/a.html) [server](http://localhost:3000) [tool](https://a.test/a.exe) [notes](docs/a.md)";
  const click = (label: string) => act(async () => void fireEvent.click(screen.getByText(label)));

  it("opens pages in the app and web addresses outside, but asks before anything else", async () => {
    const bridge = installFakeBridge();
    const onOpenBrowser = vi.fn();
    renderInEnglish(view({ text, onOpenBrowser }));
    expect(fireEvent.click(screen.getByText("web")), "the window does not navigate").toBe(false);
    for (const label of ["page", "server", "tool"]) await click(label);
    expect(onOpenBrowser.mock.calls).toEqual([["site/a.html"], ["http://localhost:3000"]]);
    expect(screen.getByRole("dialog", { name: "Open executable file?" }).textContent).toContain("https://a.test/a.exe");
    expect(bridge.argsOf("open_external")).toEqual([{ url: "https://a.test" }]);
    await click("Open anyway");
    expect([bridge.argsOf("open_external")[1], screen.queryByRole("dialog")]).toEqual([
      { url: "https://a.test/a.exe" },
      null,
    ]);
  });

  it("keeps the warning open during an attempt and after its failure", async () => {
    let fail = (_reason: string) => {};
    const bridge = installFakeBridge({ open_path: () => new Promise((_resolve, reject) => (fail = reject)) });
    renderInEnglish(view({ text, cwd: "/project" }));
    await click("notes");
    await click("Open anyway");
    fireEvent.keyDown(document.body, { key: "Escape" });
    await act(async () => fail("no such file"));
    expect(bridge.argsOf("open_path")).toEqual([{ path: "docs/a.md", cwd: "/project" }]);
    expect(screen.getByRole("alert").textContent).toBe("Could not open: no such file");
    await click("Cancel");
    await click("page");
    expect(screen.getByRole("dialog", { name: "Open file?" }).textContent).not.toContain("no such file");
  });
});

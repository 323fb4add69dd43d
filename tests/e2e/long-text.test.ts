import { execFileSync } from "node:child_process";
import { expect, it } from "vitest";
import { longText } from "../../tools/offline-cli/agent/samples.js";
import { openProject, openSession, saveMessages } from "./support/conversation";
import { setUpDesktop } from "./support/fixtures";
import { Home } from "./support/home";

const { desktop, launch } = setUpDesktop();

const clipboard = () =>
  execFileSync("xclip", ["-out", "-selection", "clipboard", "-target", "UTF8_STRING"], {
    env: desktop.env,
    maxBuffer: Number.POSITIVE_INFINITY,
    timeout: 5000,
  }).toString();

/** Selects the last answer from its first word to its last, as a drag over it would. */
async function selectAnswer() {
  const answer = document.querySelector(".msg-assistant:last-child .md");
  answer?.scrollIntoView({ block: "start" });
  for (let frames = 0; frames < 2; frames++) await new Promise(requestAnimationFrame);
  const first = answer?.querySelector("p")?.firstChild?.firstChild;
  const last = answer?.querySelector("p:last-child")?.firstChild;
  if (!first || !last) throw new Error("the answer is not there");
  const range = document.createRange();
  range.setStart(first, 0);
  range.setEnd(last, last.textContent?.length ?? 0);
  getSelection()?.removeAllRanges();
  getSelection()?.addRange(range);
}

it("shows texts without white space within the column, and copies them unchanged", async () => {
  const word = longText("base64", 300_000);
  const line = longText("code", 100_000);
  const prose = longText("prose", 10_000).trim();
  const text = `Here it is: ${word} and no more.\n\n${prose}\n\n\`\`\`js\n${line}\n\`\`\`\n\nLong, answer done.`;
  const home = new Home(desktop.folder);
  saveMessages(home, "Long", [
    { role: "user", content: "Long text, please" },
    { role: "assistant", content: [{ type: "text", text }] },
  ]);
  const app = await launch({ home });
  await openProject(app);
  await openSession(app, "Long");

  // Nothing is wider than the column: every line of it can be read.
  const overflow = () =>
    app.evaluate(() =>
      Array.from(
        document.querySelectorAll(".msg-assistant .md, .msg-assistant pre"),
        (box) => box.scrollWidth - box.clientWidth,
      ),
    );
  expect(await overflow()).toEqual([0, 0]);

  await app.evaluate(selectAnswer);
  await app.press("ctrl+c");
  await expect.poll(clipboard).toMatch(/^Here it is: /);
  expect(clipboard().includes(`Here it is: ${word} and no more.`)).toBe(true);
  expect(clipboard().includes(prose)).toBe(true);
  expect(clipboard().includes(line)).toBe(true);

  await app.click(".code-copy-btn");
  await expect.poll(() => clipboard() === line).toBe(true);
  await app.click(".msg-actions .icon-btn");
  await expect.poll(() => clipboard() === text).toBe(true);
});

/**
 * Runs in the page: for each element that `selector` finds, where each line of its text begins and how high it is,
 * first as shown and then with every piece of a long text put back into one text node, in the very same element.
 */
async function linesAsShownAndInOneBox(selector: string) {
  const frame = () => new Promise(requestAnimationFrame);
  // Laying out every piece, wherever it is, changes no line: it only stops the engine from skipping far ones.
  const style = document.head.appendChild(document.createElement("style"));
  style.textContent = ".long-text-piece, .long-text-group { content-visibility: visible !important; }";
  const linesOf = (box: HTMLElement) => {
    const origin = box.getBoundingClientRect().top - box.scrollTop;
    const starts: string[] = [];
    const walker = document.createTreeWalker(box, NodeFilter.SHOW_TEXT);
    const range = document.createRange();
    let offset = 0;
    let lastTop = Number.NaN;
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const text = node.textContent ?? "";
      for (let at = 0; at < text.length; at++) {
        if (/\s/.test(text.charAt(at))) continue;
        range.setStart(node, at);
        range.setEnd(node, at + 1);
        // A character right after a line feed also has an empty box at the end of the line before.
        const widest = Array.from(range.getClientRects()).reduce<DOMRect | undefined>(
          (wider, rect) => (rect.width > (wider?.width ?? -1) ? rect : wider),
          undefined,
        );
        const top = Math.round((widest?.top ?? Number.NaN) - origin);
        if (top !== lastTop) starts.push(`${offset + at}@${top}`);
        lastTop = top;
      }
      offset += text.length;
    }
    return { starts, height: box.scrollHeight };
  };
  const found = Array.from(document.querySelectorAll<HTMLElement>(selector));
  const results = [];
  for (const box of found) {
    box.scrollIntoView({ block: "start" });
    await frame();
    const pieces = box.getElementsByClassName("long-text-piece").length;
    const shown = linesOf(box);
    const children = Array.from(box.childNodes);
    const flat = box.cloneNode(true) as HTMLElement;
    for (const group of Array.from(flat.querySelectorAll(".long-text-group"))) {
      group.replaceWith(document.createTextNode(group.textContent ?? ""));
    }
    flat.normalize();
    box.replaceChildren(...Array.from(flat.childNodes));
    await frame();
    const oneBox = linesOf(box);
    // The page's own nodes again, as it left them.
    box.replaceChildren(...children);
    const line = shown.starts.findIndex((start, index) => start !== oneBox.starts[index]);
    const difference =
      line >= 0 || shown.starts.length !== oneBox.starts.length
        ? `line ${line}: ${shown.starts[line]} where one box has ${oneBox.starts[line]}`
        : shown.height !== oneBox.height
          ? `${shown.height} px high where one box is ${oneBox.height} px`
          : "";
    results.push({ pieces, difference });
  }
  style.remove();
  return results;
}

it("shows a long text in the lines that one box would give it, and what follows it on its last line", async () => {
  const prose = (bytes: number) => longText("prose", bytes).trim();
  const fox = (count: number, length: number) => Array.from({ length: count }, (_, at) => prose(length + at * 37));
  const markdown = [
    `${prose(7 * 1024)} \`inline code\` and the rest of the line.`,
    `- ${prose(5 * 1024)} \`after\` it\n- a short item`,
    `| name | text |\n| --- | --- |\n| long | ${prose(5 * 1024)} \`after\` it |`,
    // Longer than markdown is kept for, in lines that each fit in one box.
    fox(30, 2500).join("\n"),
    `\`\`\`\n${fox(20, 2100).join("\n\n")}\n\`\`\``,
  ].join("\n\n");
  const output = ["a short line", "", prose(6 * 1024), "", "", ...fox(8, 3000), "the last line", "", ""].join("\n");
  const home = new Home(desktop.folder);
  saveMessages(home, "Lines", [
    { role: "user", content: `Lines: ${prose(6 * 1024)}` },
    {
      role: "assistant",
      content: [
        { type: "text", text: markdown },
        { type: "toolCall", id: "t1", name: "bash", arguments: { command: "cat notes.txt" } },
      ],
    },
    { role: "toolResult", toolCallId: "t1", content: [{ type: "text", text: output }], isError: false },
    { role: "assistant", content: [{ type: "text", text: "Lines, answer" }] },
  ]);
  const app = await launch({ home });
  await openProject(app);
  await openSession(app, "Lines");
  await app.click(".timeline-toggle");
  await app.click(".timeline-row");
  await app.waitFor(".terminal-body", "the last line");

  const lines = (selector: string) => app.evaluate(linesAsShownAndInOneBox, selector);
  const cutAndSame = async (selector: string) =>
    (await lines(selector)).map(({ pieces, difference }) => ({ cut: pieces > 1, difference }));
  const whole = { cut: false, difference: "" };
  const cut = { cut: true, difference: "" };
  expect(await cutAndSame(".user-text")).toEqual([whole]);
  // The paragraph, the list's two items, the table's two cells, the lines of prose, the code, the last answer.
  expect(await cutAndSame(".md > p, .md li, .md td, .md pre")).toEqual([
    whole,
    whole,
    whole,
    whole,
    whole,
    cut,
    cut,
    whole,
  ]);
  expect(await cutAndSame(".terminal-body")).toEqual([cut]);
});

it("sizes a user's message of many lines as one box would, wherever it is scrolled to", async () => {
  // The widest lines come first, and far above the lines that show at the end of the conversation.
  const wide = Array.from({ length: 40 }, (_, n) => `wide ${n} `.padEnd(60, "w"));
  const narrow = Array.from({ length: 1500 }, (_, n) => `narrow ${n}`);
  const message = ["Bubble", ...wide, ...narrow].join("\n");
  const home = new Home(desktop.folder);
  saveMessages(home, "Bubble", [
    { role: "user", content: message },
    { role: "assistant", content: [{ type: "text", text: "Bubble, answer" }] },
  ]);
  const app = await launch({ home });
  await openProject(app);
  await openSession(app, "Bubble");

  const widths = await app.evaluate(async () => {
    const frame = () => new Promise(requestAnimationFrame);
    const text = document.querySelector<HTMLElement>(".user-text");
    const bubble = text?.closest<HTMLElement>(".user-bubble");
    if (!text || !bubble) throw new Error("the message is not there");
    for (let frames = 0; frames < 3; frames++) await frame();
    const shown = bubble.getBoundingClientRect().width;
    const children = Array.from(text.childNodes);
    text.replaceChildren(text.textContent ?? "");
    for (let frames = 0; frames < 3; frames++) await frame();
    const oneBox = bubble.getBoundingClientRect().width;
    text.replaceChildren(...children);
    return { cut: text.getElementsByClassName("long-text-piece").length > 1, shown, oneBox };
  });
  expect(widths.cut).toBe(true);
  expect(widths.shown).toBe(widths.oneBox);
});

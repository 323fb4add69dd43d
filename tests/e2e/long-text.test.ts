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

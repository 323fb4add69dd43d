// What the rows of first and later showings show: a conversation with tool output, and the search palette.
import type { App } from "../../tests/e2e/support/app";
import { saveMessages } from "../../tests/e2e/support/conversation";
import type { Home } from "../../tests/e2e/support/home";
import { longestFrame } from "./frames";

const FIELD = ".composer textarea:enabled";

const OUTPUT = Array.from({ length: 40 }, (_, line) => `✓ parses header ${line} of the sample (${line % 7} ms)`).join(
  "\n",
);

/** A question, an answer that runs the tests, and their output; a rest of one or two messages is a plain exchange. */
function turnsWithOutput(title: string, messageCount: number): object[] {
  const turns = Array.from({ length: Math.floor(messageCount / 3) }, (_, index) => {
    const turn = index + 1;
    const call = { type: "toolCall", id: `call${turn}`, name: "bash", arguments: { command: "npm test" } };
    return [
      { role: "user", content: `${title}, question ${turn}` },
      { role: "assistant", content: [{ type: "text", text: `Running the tests. ${title}, answer ${turn}.` }, call] },
      { role: "toolResult", toolCallId: call.id, content: OUTPUT },
    ];
  });
  const rest = [
    { role: "user", content: `${title}, last question` },
    { role: "assistant", content: [{ type: "text", text: `${title}, answer at last.` }] },
  ];
  return [...turns.flat(), ...rest.slice(0, messageCount % 3)];
}

/** Saves a conversation of the home's project that `showConversation` can reopen by its title. */
export function saveConversation(home: Home, title: string, messageCount: number): void {
  saveMessages(home, title, turnsWithOutput(title, messageCount));
}

/** The longest frame of reopening a saved conversation from the sidebar, until its last answer shows. */
export async function showConversation(app: App, title: string): Promise<number> {
  await app.waitFor(FIELD);
  return longestFrame(app, () => app.click(".session", title), {
    selector: ".msg:last-child",
    text: `${title}, answer`,
  });
}

/** Saves three short conversations: a palette that lists them is one of many results. */
export function saveSearchable(home: Home): void {
  for (const title of ["Parser audit", "Release plan", "Tab bar"]) {
    saveMessages(home, title, [
      { role: "user", content: title },
      { role: "assistant", content: [{ type: "text", text: `${title}, answer.` }] },
    ]);
  }
}

/**
 * The longest frame of the search palette going from one result to many, and closes it again. `fromOpening` counts the
 * frames of opening it and of its first result too.
 */
export async function showPalette(app: App, { fromOpening = false } = {}): Promise<number> {
  const open = async () => {
    await app.press("ctrl+k");
    await app.waitFor(".search-modal-input");
    await app.press("q");
    await app.waitFor(".search-result-row");
  };
  const many = () => app.press("BackSpace", "a");
  const shown = { selector: ".search-result-row", count: 9 };
  if (!fromOpening) await open();
  const frame = await longestFrame(app, fromOpening ? () => open().then(many) : many, shown);
  await app.press("Escape");
  await app.waitForNone(".search-modal");
  return frame;
}

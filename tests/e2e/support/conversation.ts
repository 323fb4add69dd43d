// Holding a conversation with the offline CLI, the way a user does.
import type { App } from "./app";
import type { Home } from "./home";

const FIELD = ".composer textarea:enabled";

/** Opens the home's project from the welcome screen, and waits for its agent. */
export async function openProject(app: App): Promise<void> {
  await app.click(".welcome-chip");
  await app.waitFor(FIELD);
}

export async function send(app: App, text: string): Promise<void> {
  await app.click(FIELD);
  await app.type(text);
  await app.press("Return");
}

/** Waits for an answer that holds `text`, and for the run to end. */
export async function waitForAnswer(app: App, text: string): Promise<void> {
  await app.waitFor(".md", text);
  await app.waitForNone(".working");
}

const ANSWER = `I changed **two** things in \`src/parser.ts\`:

- the header is read once, and kept
- an empty line no longer ends the file

\`\`\`ts
const header = readHeader(source);
\`\`\`
`;

function turnMessages(title: string, turn: number): object[] {
  const edit = { path: `src/part${turn % 40}.ts`, oldText: "before", newText: "after\nand more" };
  const call = { type: "toolCall", id: `call${turn}`, name: "edit", arguments: edit };
  return [
    { role: "user", content: `${title}, question ${turn}` },
    { role: "assistant", content: [{ type: "thinking", thinking: "The parser first." }, call] },
    { role: "toolResult", toolCallId: call.id, content: "Edited." },
    { role: "assistant", content: [{ type: "text", text: `${ANSWER}\n${title}, answer ${turn}.` }] },
  ];
}

/**
 * Saves a session of the home's project, in turns of four messages: a question, an edit, its result and an answer that
 * closes with "TITLE, answer N.", counted from 1. Answers the file's path.
 */
export function saveSession(home: Home, title: string, messageCount: number): string {
  const messages = Array.from({ length: messageCount / 4 }, (_, index) => turnMessages(title, index + 1)).flat();
  return saveMessages(home, title, messages);
}

/** Saves a session of the home's project, or of another folder, that holds exactly these messages. */
export function saveMessages(home: Home, title: string, messages: object[], project = home.project): string {
  const records = [
    { type: "session", id: title, cwd: project },
    ...messages.map((message, n) => ({ type: "message", id: `e${n}`, parentId: n > 0 ? `e${n - 1}` : null, message })),
  ];
  const folder = `-${project.replaceAll("/", "-")}--`;
  return home.write(
    `.quorvel/agent/sessions/${folder}/${title}.jsonl`,
    records.map((record) => `${JSON.stringify(record)}\n`).join(""),
  );
}

/**
 * Opens a saved session from the open project's list, and waits for its agent to have started, which is after its
 * history has been shown. Only the end of that is in the page.
 */
export async function openSession(app: App, title: string): Promise<void> {
  await app.click(".session", title);
  await app.waitFor(".session.active", title);
  await app.waitFor(FIELD);
}

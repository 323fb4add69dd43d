import { closeSync, openSync, readSync, utimesSync } from "node:fs";
import { App } from "../../tests/e2e/support/app";
import { alternate, type Measure } from "../support/row";

const SESSIONS = 500;
const LISTED = 60;
const FILE_BYTES = 2 * 1024 * 1024;

const record = (value: object) => `${JSON.stringify(value)}\n`;
const message = (role: string, text: string) =>
  record({ type: "message", id: "0a1b2c3d", message: { role, content: [{ type: "text", text }] } });

/** With what slows a reader in real sessions: escapes, colour codes, underscores and text that is not ASCII. */
const TURN = [
  message("user", "Please look at the parser again, and run the tests afterwards."),
  message("toolResult", 'def read_header(source_file):\n    return split_lines(source_file, "\\n")[0]\n'.repeat(40)),
  message("toolResult", "\u001b[32m✓\u001b[0m parses a header (3 ms)\n".repeat(5)),
  message("assistant", "The header’s last line was dropped — I have mended that, and every test passes. ".repeat(8)),
].join("");

function timeReading(paths: string[]): number {
  const buffer = Buffer.alloc(64 * 1024);
  const start = performance.now();
  for (const path of paths) {
    const file = openSync(path, "r");
    while (readSync(file, buffer) > 0);
    closeSync(file);
  }
  return performance.now() - start;
}

async function timeListing(cwd: string, expected: number): Promise<number> {
  const start = performance.now();
  const sessions = await window.quorvel.invoke("list_sessions", { cwd });
  if (!Array.isArray(sessions) || sessions.length !== expected) throw new Error("sessions are missing");
  return performance.now() - start;
}

export const measure: Measure = async (desktop) => {
  const app = await App.launch(desktop);
  const cwd = "/measured";
  const paths = Array.from({ length: SESSIONS }, (_, index) => {
    const content = Buffer.alloc(FILE_BYTES);
    content.fill(TURN, content.write(record({ type: "session", id: `${index}`, cwd })));
    const path = app.home.write(`.quorvel/agent/sessions/--measured--/${index}.jsonl`, content);
    utimesSync(path, index, index);
    return path;
  });

  const times = await alternate(
    15,
    () => app.evaluate(timeListing, cwd, LISTED),
    async () => timeReading(paths.slice(-LISTED)),
  );
  await app.quit();
  return [
    { name: "Listing 500 sessions of 2 MiB", unit: "ms", ...times, floorName: "reading the 60 newest", atMost: 3 },
  ];
};

import { expect, it } from "vitest";
import type { App } from "./support/app";
import { setUpDesktop } from "./support/fixtures";
import { isRunning } from "./support/processes";

const { launch } = setUpDesktop();

/** The keys of each command in the order they are read. A "?" marks an optional one. */
const WITH_ARGUMENTS = {
  create_workspace: "name?",
  agent_start: "agent generation cwd permissionMode language?",
  agent_send: "agent line",
  agent_stop: "agent",
  login_start: "generation language?",
  usage: "language?",
  memory: "verb payload",
  byok_status: "language?",
  byok_provider: "verb provider key? language?",
  set_prefs: "language? permissionMode?",
  sign_out: "language?",
  list_sessions: "cwd",
  rename_session: "path name",
  delete_session: "path",
  git_info: "cwd",
  list_project_files: "cwd",
  open_external: "url",
  open_path: "path cwd?",
  preview_file: "path cwd?",
};

/** The answer as JSON text, which shows the order of its keys, or the failure's text. */
function outcome(app: App, name: string, args: Record<string, unknown>): Promise<string> {
  return app.evaluate(
    (command, text) =>
      window.quorvel.invoke(command, JSON.parse(text)).then((answer) => JSON.stringify(answer), String),
    name,
    JSON.stringify(args),
  );
}

it("reads every command's arguments in order, and names the first that is missing or mistyped", async () => {
  const app = await launch();
  for (const [command, list] of Object.entries(WITH_ARGUMENTS)) {
    const keys = list.replaceAll("?", "").split(" ");
    const mistyped = Object.fromEntries(keys.map((key) => [key, true]));
    const valid: Record<string, unknown> = {};
    for (const key of keys) {
      const invalid = `invalid args \`${key}\` for command \`${command}\`: `;
      expect(await outcome(app, command, { ...mistyped, ...valid })).toBe(
        `${invalid}invalid type: boolean, expected ${key === "generation" ? "an unsigned integer" : "a string"}`,
      );
      if (!list.includes(`${key}?`)) {
        expect(await outcome(app, command, valid)).toBe(`${invalid}command ${command} missing required key ${key}`);
      }
      valid[key] = key === "generation" ? 0 : "";
    }
  }
});

it("takes only unsigned integers, null only for an optional text, and anything under a key it does not read", async () => {
  const app = await launch();
  const start = (args: object) =>
    outcome(app, "agent_start", { agent: "", generation: 0, cwd: "", permissionMode: "", ...args });
  for (const generation of [-1, 1.5, 1e21, 2 ** 64, "1", null]) {
    expect(await start({ generation })).toMatch(/^invalid args `generation` for command `agent_start`: invalid type/);
  }
  expect(await start({ cwd: null })).toMatch(/^invalid args `cwd` for command `agent_start`: invalid type: null/);
  const deep = JSON.parse("[".repeat(500) + "]".repeat(500));
  expect(await start({ generation: 2 ** 63, language: null, deep })).toBe("bad agent id");
});

it("knows the commands that read no argument", async () => {
  const app = await launch({ env: { QUORVEL_NO_UPDATE: "1" } });
  for (const [command, answer] of Object.entries({
    app_info: /^\{"version":/,
    login_cancel: /^null$/,
    clipboard_image: /^null$/,
    update_check: /^\{"status":"disabled","current":".+","version":null,"notes":null,"date":null,"reason":"env"\}$/,
    update_install: /^updates are turned off \(env\)$/,
    window_is_maximized: /^false$/,
    window_toggle_maximize: /^true$/,
    window_drag: /^null$/,
    window_minimize: /^null$/,
  })) {
    expect(await outcome(app, command, { ignored: true }), command).toMatch(answer);
  }
  await outcome(app, "window_close", { ignored: true }).catch(() => {});
  await expect.poll(() => isRunning(app.pid)).toBe(false);
});

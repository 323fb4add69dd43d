import { existsSync, mkdirSync, readFileSync, rmSync, symlinkSync } from "node:fs";
import { join } from "node:path";
import { expect, it, onTestFinished } from "vitest";
import { git } from "../support/git";
import { openProject, send, waitForAnswer } from "./support/conversation";
import { setUpDesktop } from "./support/fixtures";
import { Home } from "./support/home";
import { until } from "./support/processes";

const { desktop, launch } = setUpDesktop();

it("answers for workspaces, saved sessions, git and previews", async () => {
  const app = await launch();
  const cwd = join(app.home.agentDir, "workspaces/a-b");
  expect(await app.invoke("create_workspace", { name: "a/b" })).toBe(cwd);

  const path = app.home.write(
    `.quorvel/agent/sessions/--${cwd.slice(1).replaceAll("/", "-")}--/s.jsonl`,
    JSON.stringify({ type: "session", id: "s", cwd }),
  );
  expect(await app.invoke("rename_session", { path, name: " New  name " })).toBe("New name");
  expect(await app.invoke("list_sessions", { cwd })).toEqual([
    { path, id: "s", title: "New name", modified_ms: expect.any(Number), parent_path: null },
  ]);
  await app.invoke("delete_session", { path });
  expect(await app.invoke("list_sessions", { cwd })).toEqual([]);

  const page = app.home.write(".quorvel/agent/workspaces/a-b/docs/çay.html", "tea");
  git(cwd, ["init", "--initial-branch=trunk"]);
  git(cwd, ["commit", "--allow-empty", "--message=first"]);
  expect(await app.invoke("git_info", { cwd })).toEqual({ branch: "trunk", dirty: 1 });
  expect(await app.invoke("list_project_files", { cwd })).toEqual(["docs/çay.html"]);

  const link = (await app.invoke("preview_file", { path: "docs/çay.html", cwd })) as { url: string };
  expect(link).toEqual({ url: expect.stringMatching(/^http:\/\/127\.0\.0\.1:\d+\/docs\/%C3%A7ay\.html$/), path: page });
  expect(await (await fetch(link.url)).text()).toBe("tea");
});

it("opens a project without running any of its code, under a search path that names the current folder", async () => {
  const home = new Home(desktop.folder);
  const ran = join(home.path, "ran");
  git(home.project, ["init", "--initial-branch=trunk"]);
  for (const name of ["git", "node"]) home.write(`project/${name}`, `#!/bin/sh\necho ${name} >> "$HOME/ran"\n`, 0o755);
  git(home.project, ["add", "."]);
  git(home.project, ["commit", "--message=first"]);
  git(home.project, ["config", "core.fsmonitor", 'echo fsmonitor >> "$HOME/ran"; false']);
  home.write("project/notes.txt", "");
  // Without a run time of its own, the CLI runs on the `node` of the search path.
  const app = await launch({ home, env: { PATH: `:${process.env.PATH}`, QUORVEL_NODE: "" } });

  await openProject(app);
  await app.waitFor(".meta-branch", "trunk*");
  const files = (await app.invoke("list_project_files", { cwd: home.project })) as string[];
  expect(files.sort()).toEqual(["git", "node", "notes.txt"]);
  await send(app, "say The agent answers.");
  await waitForAnswer(app, "The agent answers.");
  expect(existsSync(ran) && readFileSync(ran, "utf8")).toBe(false);
});

it("reports on the folder that is open when the environment names another repository", async () => {
  const home = new Home(desktop.folder);
  const other = join(home.path, "other");
  mkdirSync(other);
  git(other, ["init", "--initial-branch=elsewhere"]);
  home.write("other/tracked", "");
  git(other, ["add", "."]);
  git(other, ["commit", "--message=first"]);
  git(home.project, ["init", "--initial-branch=trunk"]);
  git(home.project, ["commit", "--allow-empty", "--message=first"]);
  home.write("project/notes.txt", "");
  // As a terminal opened from a hook, or by an editor, hands them down.
  const env = { GIT_DIR: join(other, ".git"), GIT_WORK_TREE: other, GIT_INDEX_FILE: join(other, ".git/index") };
  const app = await launch({ home, env });

  await openProject(app);
  await expect.poll(() => app.texts(".meta-branch")).toEqual(["trunk*"]);
  expect(await app.invoke("git_info", { cwd: home.project })).toEqual({ branch: "trunk", dirty: 1 });
  expect(await app.invoke("list_project_files", { cwd: home.project })).toEqual(["notes.txt"]);
});

it("goes on answering while git hangs", async () => {
  const home = new Home(desktop.folder);
  home.write("bin/git", '#!/bin/sh\necho >> "$HOME/started"\nwhile [ -e "$HOME/hang" ]; do sleep 0.1; done\n', 0o755);
  const hang = home.write("hang", "");
  const app = await launch({ home, env: { PATH: `${home.path}/bin:${process.env.PATH}` } });
  // Before the program is quit, which waits for every process it started: the gits outlive it.
  onTestFinished(() => rmSync(hang));

  // More than there are threads for blocking work.
  const hanging = 20;
  await app.evaluate(
    (count, cwd) => {
      for (let i = 0; i < count; i++) void window.quorvel.invoke("git_info", { cwd });
    },
    hanging,
    home.project,
  );
  await until("every git to start", () => readFileSync(join(home.path, "started")).length >= hanging);
  const link = (await app.invoke("preview_file", { path: home.write("a.html", "served") })) as { url: string };
  expect(await (await fetch(link.url)).text()).toBe("served");
});

/**
 * A path as one argument of a desktop entry's Exec line, whatever it holds: quoted, with the characters that stay special
 * inside the quotes escaped, and then escaped again as every string value of the entry is.
 */
function asExecArgument(path: string): string {
  const quoted = `"${path.replace(/["`$\\]/g, "\\$&")}"`;
  return quoted.replaceAll("\\", "\\\\").replaceAll("%", "%%");
}

it("hands the desktop's handler one argument, untouched by any shell", async () => {
  const home = new Home(desktop.folder);
  const log = home.write("opened", "");
  const handler = home.write("handler", `#!/bin/sh\nprintf '%s|%s\\n' "$#" "$1" >> "$HOME/opened"\n`, 0o755);
  const entry = `[Desktop Entry]\nType=Application\nName=H\nExec=${asExecArgument(handler)} %u\n`;
  home.write(".local/share/applications/h.desktop", entry);
  home.write(
    ".config/mimeapps.list",
    "[Default Applications]\nx-scheme-handler/https=h.desktop\ntext/plain=h.desktop\n",
  );
  // The machine's own programs are no handlers here, but the rest of its shared data is in place.
  mkdirSync(join(home.path, "system"));
  for (const name of ["mime", "glib-2.0", "icons"]) symlinkSync(`/usr/share/${name}`, join(home.path, "system", name));
  const app = await launch({ home, env: { XDG_DATA_DIRS: join(home.path, "system") } });
  const opened = () => readFileSync(log, "utf8");

  await expect(app.invoke("open_external", { url: "file:///etc/passwd" })).rejects.toThrow("only plain http");
  await expect(app.invoke("open_path", { path: home.project })).rejects.toThrow("not a file");
  await expect(app.invoke("open_external", { url: "http://no-handler.example/" })).rejects.toThrow();

  const url = "https://example.com/ç%20?a=$(id);'`id`\"&%u";
  expect(await app.invoke("open_external", { url })).toBeNull();
  await expect.poll(opened).toBe(`1|${url}\n`);

  const name = "it's $(id); 100% #1.txt";
  const file = home.write(`project/${name}`, "text");
  expect(await app.invoke("open_path", { path: name, cwd: home.project })).toBeNull();
  await expect.poll(opened).toBe(`1|${url}\n1|${file}\n`);
});

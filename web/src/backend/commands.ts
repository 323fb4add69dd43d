// One wrapper per native command. Each rejects with the command's error text.
// The CLI's one-shot commands are in `account.ts`, its long-running children in `children.ts`, updates in `updates.ts`.
import { asText, readText, readTexts } from "../base/read";
import {
  type AppInfo,
  type GitInfo,
  type PermissionMode,
  type PreviewLink,
  readAppInfo,
  readGitInfo,
  readPreviewLink,
  readSessions,
  type SessionSummary,
} from "./answers";
import { invokeCommand } from "./bridge";

export async function getAppInfo(): Promise<AppInfo> {
  return readAppInfo(await invokeCommand("app_info"));
}

/** A preference that is not given keeps its saved value. */
export async function setPrefs(prefs: { language?: string; permissionMode?: PermissionMode }): Promise<void> {
  await invokeCommand("set_prefs", { language: prefs.language ?? null, permissionMode: prefs.permissionMode ?? null });
}

export async function listSessions(cwd: string): Promise<SessionSummary[]> {
  return readSessions(await invokeCommand("list_sessions", { cwd }));
}

/** Answers the new name as the session list will show it. */
export async function renameSession(path: string, name: string): Promise<string> {
  return asText(await invokeCommand("rename_session", { path, name }));
}

export async function deleteSession(path: string): Promise<void> {
  await invokeCommand("delete_session", { path });
}

/** Answers the new folder's path. */
export async function createWorkspace(name?: string): Promise<string> {
  return asText(await invokeCommand("create_workspace", { name: name?.trim() || null }));
}

export async function getGitInfo(cwd: string): Promise<GitInfo> {
  return readGitInfo(await invokeCommand("git_info", { cwd }));
}

export async function listProjectFiles(cwd: string): Promise<string[]> {
  return readTexts(await invokeCommand("list_project_files", { cwd }));
}

export async function previewFile(path: string, cwd?: string | null): Promise<PreviewLink> {
  return readPreviewLink(await invokeCommand("preview_file", { path, cwd: cwd ?? null }));
}

export async function windowDrag(): Promise<void> {
  await invokeCommand("window_drag");
}

export async function windowMinimize(): Promise<void> {
  await invokeCommand("window_minimize");
}

/** Answers whether the window is maximised now. */
export async function windowToggleMaximize(): Promise<boolean> {
  return (await invokeCommand("window_toggle_maximize")) === true;
}

export async function windowIsMaximized(): Promise<boolean> {
  return (await invokeCommand("window_is_maximized")) === true;
}

export async function windowClose(): Promise<void> {
  await invokeCommand("window_close");
}

/** A scheme may be written in any letter case, but the native side takes only lower-case ones. */
const SCHEME = /^[a-z][a-z\d+.-]*:/i;

export async function openExternal(url: string): Promise<void> {
  await invokeCommand("open_external", { url: url.replace(SCHEME, (scheme) => scheme.toLowerCase()) });
}

/** For a link or button with nowhere to report a failure: the browser not opening says enough. */
export function openInSystemBrowser(url: string): void {
  openExternal(url).catch(() => {});
}

export async function openPath(path: string, cwd?: string | null): Promise<void> {
  await invokeCommand("open_path", { path, cwd: cwd ?? null });
}

/** A PNG data URL, or null when the clipboard holds no image. */
export async function readClipboardImage(): Promise<string | null> {
  return readText(await invokeCommand("clipboard_image")) ?? null;
}

/** The chosen folder, or null when the user cancels. */
export async function pickFolder(title: string): Promise<string | null> {
  const options = { directory: true, multiple: false, title };
  return readText(await invokeCommand("plugin:dialog|open", { options })) ?? null;
}

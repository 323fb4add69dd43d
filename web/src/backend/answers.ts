// What the native side's own commands answer, and the readers of those answers.
import { asText, isObject, readList, readNumber, readObject, readOneOf, readText, readTexts } from "../base/read";

export const PERMISSION_MODE_IDS = ["ask", "accept-edits", "auto"] as const;
export type PermissionMode = (typeof PERMISSION_MODE_IDS)[number];

export interface AppInfo {
  version: string;
  agent_dir: string | null;
  cli_error: string | null;
  language: string | null;
  permission_mode: PermissionMode | null;
  recent_projects: readonly string[];
  web_url: string;
}

export interface SessionSummary {
  path: string;
  id: string;
  title: string;
  modified_ms: number;
  /** The saved session that this one was branched from. */
  parent_path?: string | null;
}

export interface GitInfo {
  branch: string | null;
  /** The number of changed files. */
  dirty: number;
}

export interface PreviewLink {
  url: string;
  /** The file's canonical path, with which the page can be served again later. */
  path: string;
}

export function readAppInfo(answer: unknown): AppInfo {
  const info = readObject(answer);
  return {
    version: readText(info.version) ?? "",
    agent_dir: readText(info.agent_dir) ?? null,
    cli_error: readText(info.cli_error) ?? null,
    language: readText(info.language) ?? null,
    permission_mode: readOneOf(info.permission_mode, PERMISSION_MODE_IDS) ?? null,
    recent_projects: readTexts(info.recent_projects),
    web_url: readText(info.web_url) ?? "",
  };
}

export function readSessions(answer: unknown): SessionSummary[] {
  return readList(answer).flatMap((session) => {
    if (!isObject(session) || typeof session.path !== "string") return [];
    return {
      path: session.path,
      id: readText(session.id) ?? "",
      title: readText(session.title) ?? "",
      modified_ms: readNumber(session.modified_ms) ?? 0,
      parent_path: readText(session.parent_path) ?? null,
    };
  });
}

export function readGitInfo(answer: unknown): GitInfo {
  const git = readObject(answer);
  return { branch: readText(git.branch) ?? null, dirty: readNumber(git.dirty) ?? 0 };
}

export function readPreviewLink(answer: unknown): PreviewLink {
  const link = readObject(answer);
  return { url: asText(link.url), path: asText(link.path) };
}

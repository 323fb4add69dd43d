import { isObject, readNumber, readObject, readOneOf, readText } from "../base/read";
import { invokeCommand, listenEvent, type Unlisten } from "./bridge";

export const UPDATE_DISABLED_REASONS = ["env", "debug", "not_bundled"] as const;
export type UpdateDisabledReason = (typeof UPDATE_DISABLED_REASONS)[number];

export type UpdateCheckResult =
  | { status: "available"; current: string; version: string; notes: string | null; date: string | null }
  | { status: "none"; current: string }
  | { status: "disabled"; current: string; reason: UpdateDisabledReason };

export interface UpdateProgress {
  downloaded: number;
  /** Null, like `percent`, when the server announced no size. */
  total: number | null;
  percent: number | null;
  phase: "downloading" | "installing";
}

/** Throws when the answer cannot be acted upon. */
export function parseUpdateCheck(answer: unknown): UpdateCheckResult {
  if (!isObject(answer)) throw new Error("the update check gave no answer");
  const current = readText(answer.current) ?? "";
  switch (answer.status) {
    case "available": {
      const version = readText(answer.version);
      if (!version) throw new Error("the update check named no version");
      const notes = readText(answer.notes) || null;
      return { status: "available", current, version, notes, date: readText(answer.date) || null };
    }
    case "none":
      return { status: "none", current };
    case "disabled":
      return {
        status: "disabled",
        current,
        reason: readOneOf(answer.reason, UPDATE_DISABLED_REASONS) ?? "not_bundled",
      };
    default:
      throw new Error("the update check gave an unknown answer");
  }
}

export async function checkForUpdate(): Promise<UpdateCheckResult> {
  return parseUpdateCheck(await invokeCommand("update_check"));
}

/** On success the application restarts, so only a failure is ever seen. */
export async function installUpdate(): Promise<void> {
  await invokeCommand("update_install");
}

export function onUpdateProgress(callback: (progress: UpdateProgress) => void): Promise<Unlisten> {
  return listenEvent("update-progress", (payload) => {
    const progress = readObject(payload);
    callback({
      downloaded: readNumber(progress.downloaded) ?? 0,
      total: readNumber(progress.total) ?? null,
      percent: readNumber(progress.percent) ?? null,
      phase: progress.phase === "installing" ? "installing" : "downloading",
    });
  });
}

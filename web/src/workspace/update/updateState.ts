import type { UpdateCheckResult, UpdateDisabledReason, UpdateProgress } from "../../backend/updates";
import type { TranslationKey } from "../../i18n/keys";
import type { TranslationValues } from "../../i18n/translate";

export type UpdateState =
  | { readonly phase: "idle" | "checking" | "none" }
  | { readonly phase: "disabled"; readonly reason: UpdateDisabledReason }
  | { readonly phase: "available"; readonly version: string; readonly notes: string | null }
  /** `percent` is null while the size is unknown. */
  | { readonly phase: "downloading"; readonly version: string; readonly percent: number | null }
  | { readonly phase: "installing"; readonly version: string }
  | {
      readonly phase: "error";
      readonly during: "check" | "install";
      readonly message: string;
      /** Null after a failed check, which leaves nothing to install. */
      readonly version: string | null;
    };

export function toUpdateState(result: UpdateCheckResult): UpdateState {
  switch (result.status) {
    case "available":
      return { phase: "available", version: result.version, notes: result.notes };
    case "none":
      return { phase: "none" };
    case "disabled":
      return { phase: "disabled", reason: result.reason };
  }
}

export function progressToState(version: string, progress: UpdateProgress): UpdateState {
  if (progress.phase === "installing") return { phase: "installing", version };
  const { percent } = progress;
  return {
    phase: "downloading",
    version,
    percent: percent === null ? null : Math.min(100, Math.max(0, Math.round(percent))),
  };
}

export function updateVersionOf(state: UpdateState): string | null {
  return "version" in state ? state.version : null;
}

/** A failed check is told only in the settings; an installation under way cannot be put off. */
export function isBannerVisible(state: UpdateState, dismissed: boolean): boolean {
  if (state.phase === "downloading" || state.phase === "installing") return true;
  return !dismissed && (state.phase === "available" || (state.phase === "error" && state.during === "install"));
}

export function canCheckForUpdates({ phase }: UpdateState): boolean {
  return phase !== "checking" && phase !== "downloading" && phase !== "installing" && phase !== "disabled";
}

/** The one line that describes a state, in the banner and in the settings. */
export function updateStatusKey(state: UpdateState): { key: TranslationKey; values?: TranslationValues } {
  switch (state.phase) {
    case "idle":
      return { key: "settings.updateAuto" };
    case "checking":
      return { key: "settings.updateChecking" };
    case "none":
      return { key: "settings.updateNone" };
    case "disabled":
      return { key: state.reason === "env" ? "settings.updateOffEnv" : "settings.updateOffBuild" };
    case "available":
      return { key: "update.available", values: { version: state.version } };
    case "downloading":
      return state.percent === null
        ? { key: "update.downloading" }
        : { key: "update.downloadingPercent", values: { percent: state.percent } };
    case "installing":
      return { key: "update.installing" };
    case "error":
      return {
        key: state.during === "check" ? "settings.updateCheckFailed" : "update.failed",
        values: { error: state.message },
      };
  }
}

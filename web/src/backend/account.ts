// The CLI's one-shot commands. The native side hands their answers on as JSON text, which is read here.
import { asText, isObject, type JsonObject, readNumber, readObject, readText } from "../base/read";
import { invokeCommand } from "./bridge";

export interface UsagePlan {
  label: string;
  status: string;
  /** A date text or milliseconds. */
  period_end: string | number;
  cancels_at_period_end: boolean;
}

/** Amounts are in micro-dollars. */
export interface UsageReport {
  balance_micros: number;
  spent_this_month_micros: number;
  free_daily_micros: number;
  account_status: string;
  /** Null on the free tier. */
  plan: UsagePlan | null;
}

export interface UsageErrorAnswer {
  error: { code: string };
}

/** Tell the two apart with `"error" in answer`. */
export type UsageAnswer = UsageReport | UsageErrorAnswer;

export interface ByokProvider {
  id: string;
  name: string;
  keysUrl: string;
  saved: boolean;
}

export interface ByokStatus {
  /** The account uses its own provider keys. */
  on: boolean;
  providers: readonly ByokProvider[];
}

export type ByokResult = { ok: true } | { ok: false; error: string };

/** The errors that the interface translates; any other is shown as it stands. */
export const BYOK_ERROR_CODES = ["bad_input", "unavailable"] as const;

export function parseUsage(answer: unknown): UsageAnswer {
  if (!isObject(answer) || "error" in answer) {
    return { error: { code: readText(readObject(readObject(answer).error).code) ?? "" } };
  }
  return {
    balance_micros: readNumber(answer.balance_micros) ?? 0,
    spent_this_month_micros: readNumber(answer.spent_this_month_micros) ?? 0,
    free_daily_micros: readNumber(answer.free_daily_micros) ?? 0,
    account_status: readText(answer.account_status) ?? "",
    plan: isObject(answer.plan) ? readPlan(answer.plan) : null,
  };
}

function readPlan(plan: JsonObject): UsagePlan {
  return {
    label: readText(plan.label) ?? "",
    status: readText(plan.status) ?? "",
    period_end: readNumber(plan.period_end) ?? readText(plan.period_end) ?? "",
    cancels_at_period_end: plan.cancels_at_period_end === true,
  };
}

export function isSignedOut(answer: UsageAnswer): boolean {
  return "error" in answer && answer.error.code === "not_signed_in";
}

/** Null unless the whole answer is sound: a partial list would hide a saved key. */
export function parseByokStatus(answer: unknown): ByokStatus | null {
  const status = readObject(answer);
  if (status.ok !== true || !Array.isArray(status.providers)) return null;
  const providers: ByokProvider[] = [];
  for (const { id, name, keys_url, saved } of status.providers.map(readObject)) {
    if (typeof id !== "string" || typeof name !== "string") return null;
    providers.push({ id, name, keysUrl: readText(keys_url) ?? "", saved: saved === true });
  }
  return { on: status.byok === true, providers };
}

export function parseByokResult(answer: unknown): ByokResult {
  const result = readObject(answer);
  return result.ok === true ? { ok: true } : { ok: false, error: readText(result.error) || "unavailable" };
}

/** Rejects when the command fails or its answer is not JSON. */
async function askCli(command: string, args: JsonObject): Promise<unknown> {
  return JSON.parse(asText(await invokeCommand(command, args)));
}

/** Rejects when the CLI gave no readable answer. */
export async function getUsage(language?: string): Promise<UsageAnswer> {
  return parseUsage(await askCli("usage", { language: language ?? null }));
}

/** The parsed answer, for the memory reader. Rejects when the CLI gave no readable answer. */
export function runMemory(verb: string, payload: JsonObject): Promise<unknown> {
  return askCli("memory", { verb, payload: JSON.stringify(payload) });
}

/** Never rejects: any failure answers null. */
export function getByokStatus(language?: string): Promise<ByokStatus | null> {
  return askCli("byok_status", { language: language ?? null }).then(parseByokStatus, () => null);
}

function changeProviderKey(args: JsonObject): Promise<ByokResult> {
  return askCli("byok_provider", args).then(parseByokResult, () => parseByokResult(null));
}

/** Never rejects: any failure answers the error "unavailable". */
export function saveProviderKey(provider: string, key: string, language?: string): Promise<ByokResult> {
  return changeProviderKey({ verb: "key", provider, key, language: language ?? null });
}

/** Never rejects: any failure answers the error "unavailable". */
export function removeProviderKey(provider: string, language?: string): Promise<ByokResult> {
  return changeProviderKey({ verb: "remove", provider, key: null, language: language ?? null });
}

export async function signOut(language?: string): Promise<void> {
  await invokeCommand("sign_out", { language: language ?? null });
}

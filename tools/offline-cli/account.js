// The pretended account: whether it is signed in, what it has spent, which providers have a key.
import { fieldsOf, inputRecords, textOf } from "./io.js";
import { knob } from "./knobs.js";
import { JsonStore } from "./store.js";

const ALLOWANCE_MICROS = 20_000_000;
const RUN_COST_MICROS = 12_500;
const PROVIDERS = [
  { id: "openrouter", name: "OpenRouter" },
  { id: "opencode", name: "OpenCode Zen" },
  { id: "opencode-go", name: "OpenCode Go" },
];

/** @type {JsonStore<{ signedIn: boolean, spentMicros: number, providersWithKey: string[] }>} */
const account = new JsonStore("offline-cli/account.json", () => ({
  signedIn: true,
  spentMicros: 3_250_000,
  providersWithKey: [],
}));

/** @param {boolean} signedIn */
export function setSignedIn(signedIn) {
  account.update((value) => Object.assign(value, { signedIn }));
}

export function chargeRun() {
  account.update((value) => Object.assign(value, { spentMicros: value.spentMicros + RUN_COST_MICROS }));
}

export function usage() {
  const { signedIn, spentMicros } = account.read();
  if (!signedIn) return { error: { code: "not_signed_in" } };
  const today = new Date();
  const nextMonth = new Date(today.getFullYear(), today.getMonth() + 1);
  return {
    balance_micros: Math.max(0, ALLOWANCE_MICROS - spentMicros),
    spent_this_month_micros: spentMicros,
    free_daily_micros: 250_000,
    account_status: "active",
    plan: { label: "Offline", status: "active", period_end: nextMonth.toISOString(), cancels_at_period_end: false },
    ...fieldsOf(knob("usage")),
  };
}

export function providers() {
  const { providersWithKey } = account.read();
  return PROVIDERS.map(({ id, name }) => ({
    id,
    name,
    keys_url: `https://keys.example/${id}`,
    saved: providersWithKey.includes(id),
  }));
}

/** Only the fact that a key was given is kept, never the key. @param {string} verb @param {string} provider */
export async function byok(verb, provider) {
  if (verb === "status") {
    const list = providers();
    return { ok: true, byok: list.some(({ saved }) => saved), providers: list };
  }
  const known = PROVIDERS.some(({ id }) => id === provider);
  if (!known || (verb !== "key" && verb !== "remove")) return { ok: false, error: "bad_input" };
  if (verb === "key") {
    const key = textOf((await inputRecords().next()).value?.key);
    if (!/^\S+$/.test(key)) return { ok: false, error: "bad_input" };
  }
  account.update((value) => {
    value.providersWithKey = value.providersWithKey.filter((id) => id !== provider);
    if (verb === "key") value.providersWithKey.push(provider);
  });
  return { ok: true };
}

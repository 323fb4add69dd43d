import { readNumber, readObject, readText } from "../base/read";

export interface ModelInfo {
  provider: string;
  id: string;
  name?: string;
  /** In tokens. */
  contextWindow?: number;
}

export interface ProviderGroup {
  provider: string;
  label: string;
  models: ModelInfo[];
}

const PROVIDER_LABELS = new Map([
  ["quorvel", "Quorvel"],
  ["openrouter", "OpenRouter"],
  ["opencode", "OpenCode Zen"],
  ["opencode-go", "OpenCode Go"],
]);

export function readModelInfo(value: unknown): ModelInfo | undefined {
  const { provider, id, name, contextWindow } = readObject(value);
  if (typeof provider !== "string" || typeof id !== "string") return undefined;
  return { provider, id, name: readText(name), contextWindow: readNumber(contextWindow) };
}

/** Two providers may offer the same id, so only the pair names a model. */
export function modelKey(model: ModelInfo): string {
  return `${model.provider}/${model.id}`;
}

export function modelName(model: ModelInfo): string {
  return model.name || model.id;
}

export function providerLabel(provider: string): string {
  return PROVIDER_LABELS.get(provider) ?? provider;
}

/** Providers stand in the order of their first model. */
export function groupModels(models: readonly ModelInfo[]): ProviderGroup[] {
  const groups = new Map<string, ProviderGroup>();
  for (const model of models) {
    const { provider } = model;
    const group = groups.get(provider) ?? { provider, label: providerLabel(provider), models: [] };
    group.models.push(model);
    groups.set(provider, group);
  }
  return [...groups.values()];
}

/** The models whose name, id or provider hold every word of the query, in any letter case. */
export function filterModels(models: readonly ModelInfo[], query: string): readonly ModelInfo[] {
  const words = query.toLowerCase().match(/\S+/g);
  if (!words) return models;
  return models.filter((model) => {
    const text = `${model.name ?? ""} ${model.id} ${model.provider}`.toLowerCase();
    return words.every((word) => text.includes(word));
  });
}

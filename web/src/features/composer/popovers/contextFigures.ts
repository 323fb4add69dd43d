import type { ContextStats } from "../../../agent/responses";

const MILLION = 1_000_000;

export function formatContextSize(tokens: number | undefined): string {
  if (!tokens || tokens < 0) return "128K";
  if (tokens < MILLION) return `${Math.round(tokens / 1000)}K`;
  return `${(tokens / MILLION).toFixed(tokens % MILLION === 0 ? 0 : 1)}M`;
}

/** A whole number from 0 to 100. */
export function contextPercent(stats: ContextStats | null): number {
  return Math.min(100, Math.max(0, Math.round(stats?.percent ?? 0)));
}

/** An estimate, in percent of the window: the agent reports only the total. */
export function splitContext(percent: number, skillCount: number) {
  const systemPrompt = Math.min(percent, 2);
  const systemTools = Math.min(percent - systemPrompt, Math.max(3, Math.round(0.12 * percent)));
  const skills = skillCount > 0 ? Math.min(1, percent - systemPrompt - systemTools) : 0;
  const other = percent > 10 ? Math.min(7, Math.round(0.08 * percent)) : 0;
  const messages = Math.max(0, percent - systemPrompt - systemTools - skills - other);
  return { systemPrompt, systemTools, skills, other, messages };
}

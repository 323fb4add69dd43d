/** Goes before every prompt in cowork mode. It is meant for the agent, so the transcript takes it off again. */
export const COWORK_PREFIX =
  "[Cowork Mode — emphasize structured summaries, clear Markdown tables, and actionable briefs]\n\n";

const OPENING = "[Cowork Mode";
const CLOSING = "]\n\n";

export function stripCoworkPrefix(text: string): string {
  const end = text.startsWith(OPENING) ? text.indexOf(CLOSING) : -1;
  return end < 0 ? text : text.slice(end + CLOSING.length);
}

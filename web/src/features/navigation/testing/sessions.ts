import type { SessionSummary } from "../../../backend/answers";

export const pathOf = (title: string) => `/sessions/${title}.jsonl`;

/** Sessions from words such as "child<parent", newest first. A parent's folder is spelled differently on purpose. */
export function sessionsOf(words: string): SessionSummary[] {
  return words.split(" ").map((word, index) => {
    const [title = "", parent] = word.split("<");
    const parent_path = parent ? `/link${pathOf(parent)}` : null;
    return { path: pathOf(title), id: title, title, modified_ms: 1000 - index, parent_path };
  });
}

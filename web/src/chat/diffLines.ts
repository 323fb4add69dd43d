// The one judge of what each line of a unified diff is, for the change counts, the transcript and the review panel.

export interface DiffLine {
  /**
   * `header` names a file and `note` is a remark such as "\ No newline at end of file": neither is a line of the file,
   * so neither takes a line number.
   */
  kind: "header" | "hunk" | "add" | "del" | "ctx" | "note";
  /** The whole line, its leading mark included. */
  text: string;
  /** The numbers of a hunk's first lines, when its header gives them. */
  start?: { old: number; new: number };
}

const HUNK_HEADER = /^@@ -(\d+)(?:,(\d+))? \+(\d+)(?:,(\d+))? @@/;

/** The lines of a text. A final line feed ends the last line; it does not begin another. */
export function splitLines(text: string): string[] {
  return text === "" ? [] : text.replace(/\n$/, "").split("\n");
}

function kindByMark(line: string): DiffLine["kind"] {
  if (line.startsWith("+")) return "add";
  if (line.startsWith("-")) return "del";
  return line.startsWith("\\ ") ? "note" : "ctx";
}

function startsFile(lines: readonly string[], index: number): boolean {
  return ["--- ", "+++ ", "@@"].every((start, offset) => lines[index + offset]?.startsWith(start));
}

/**
 * A removed "-- comment" reads "--- comment", just like a file header; only its place tells them apart. Within the
 * lines that a hunk announces it is a change. Not every tool counts its hunks rightly, so past those lines it still
 * is, unless a whole file header stands there.
 */
export function classifyDiff(diff: string): DiffLine[] {
  let place: "outside" | "header" | "hunk" = "outside";
  let oldLeft = 0;
  let newLeft = 0;
  return splitLines(diff).map((text, index, lines): DiffLine => {
    if (text.startsWith("@@")) {
      const [numbered, oldStart, oldCount = "1", newStart, newCount = "1"] = HUNK_HEADER.exec(text) ?? [];
      place = "hunk";
      oldLeft = numbered ? Number(oldCount) : 0;
      newLeft = numbered ? Number(newCount) : 0;
      return numbered
        ? { kind: "hunk", text, start: { old: Number(oldStart), new: Number(newStart) } }
        : { kind: "hunk", text };
    }
    if (text.startsWith("diff ")) place = "header";
    else if (place === "hunk" && oldLeft <= 0 && newLeft <= 0 && startsFile(lines, index)) place = "header";
    if (place !== "hunk" && /^(--- |\+\+\+ |index )/.test(text)) return { kind: "header", text };
    const kind = kindByMark(text);
    // Git's further header lines: modes, renames, "Binary files differ".
    if (place === "header" && /^[a-z]/i.test(text)) return { kind: "header", text };
    if (kind === "del" || kind === "ctx") oldLeft--;
    if (kind === "add" || kind === "ctx") newLeft--;
    return { kind, text };
  });
}

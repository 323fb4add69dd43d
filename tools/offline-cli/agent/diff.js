// Unified diffs, as `patch` and `git apply` read them.

const CONTEXT = 3;
/** Beyond this many pairs of lines the changed middle is shown as replaced whole. */
const MAX_PAIRS = 4_000_000;

/** Lines keep their line feed, so that a missing last one counts as a change. @param {string} text */
const linesOf = (text) => text.match(/[^\n]*\n|[^\n]+/g) ?? [];

/** Marks each line " ", "-" or "+" along a longest common subsequence. @param {string[]} old @param {string[]} now */
function align(old, now) {
  const width = now.length + 1;
  const fits = old.length * now.length <= MAX_PAIRS;
  const table = new Uint32Array(fits ? (old.length + 1) * width : 0);
  /** @param {number} i @param {number} j */
  const common = (i, j) => table[i * width + j] ?? 0;
  for (let i = old.length - 1; fits && i >= 0; i--) {
    for (let j = now.length - 1; j >= 0; j--) {
      table[i * width + j] =
        old[i] === now[j] ? common(i + 1, j + 1) + 1 : Math.max(common(i + 1, j), common(i, j + 1));
    }
  }
  const rows = [];
  for (let i = 0, j = 0; i < old.length || j < now.length; ) {
    if (old[i] === now[j]) {
      rows.push(` ${old[i++]}`);
      j++;
    } else if (j === now.length || (i < old.length && common(i + 1, j) >= common(i, j + 1))) rows.push(`-${old[i++]}`);
    else rows.push(`+${now[j++]}`);
  }
  return rows;
}

/** @param {string} path @param {string} before @param {string} after */
export function unifiedDiff(path, before, after) {
  const rows = align(linesOf(before), linesOf(after));
  /** @type {{ start: number, end: number }[]} */
  const hunks = [];
  rows.forEach((row, index) => {
    if (row[0] === " ") return;
    const last = hunks.at(-1);
    if (last && index - CONTEXT <= last.end) last.end = index + CONTEXT + 1;
    else hunks.push({ start: Math.max(0, index - CONTEXT), end: index + CONTEXT + 1 });
  });

  let diff = `--- a/${path}\n+++ b/${path}\n`;
  for (const { start, end } of hunks) {
    const body = rows.slice(start, end);
    /** @param {string} otherSide */
    const range = (otherSide) => {
      const skipped = rows.slice(0, start).filter((row) => row[0] !== otherSide).length;
      const count = body.filter((row) => row[0] !== otherSide).length;
      return `${skipped + Math.min(count, 1)},${count}`;
    };
    diff += `@@ -${range("+")} +${range("-")} @@\n`;
    for (const row of body) diff += row.endsWith("\n") ? row : `${row}\n\\ No newline at end of file\n`;
  }
  return diff;
}

// Ready-made content for the instructions that take none.

export const MARKDOWN = `# Every kind of text

A paragraph with **bold**, *italic* and \`inline code\`, a [link](https://example.com) and a file, \`README.md\`.

## Lists

- A first point
- A second point

1. Read the code
2. Change it
3. Run the tests

> A quotation stands apart.

| Day | Action | What to look for |
|---|---|---|
| Monday | Release to the team | Crashes at start |
| Friday | Release to everyone | Support requests |

\`\`\`ts
export function greet(name: string): string {
  return \`Hello, \${name}!\`;
}
\`\`\`

---

That is all of it.`;

const SENTENCE = "The quick brown fox reads the code, changes one line and runs every test again.".split(" ");
const WORDS_PER_PARAGRAPH = SENTENCE.length * 4;

/** @param {number} words */
export function prose(words) {
  let text = "";
  for (let count = 0; count < words; count++) {
    text += SENTENCE[count % SENTENCE.length] + ((count + 1) % WORDS_PER_PARAGRAPH === 0 ? "\n\n" : " ");
  }
  return `${text}The end.`;
}

export const QUESTIONS = [
  {
    header: "Database",
    question: "Which database should the service use?",
    options: [
      { label: "SQLite", description: "One file, nothing to run" },
      { label: "PostgreSQL", description: "A server, for many writers" },
    ],
  },
  {
    header: "Checks",
    question: "Which checks should run before a release?",
    options: [{ label: "Unit tests" }, { label: "Lint" }, { label: "Benchmarks" }],
    multiple: true,
  },
];

/** @type {Record<string, import("../io.js").Fields>} */
export const DIALOGS = {
  select: { title: "Pick a colour\nIt is only an example.", options: ["Red", "Green", "Blue"] },
  confirm: { title: "Go ahead?", message: "Nothing happens either way." },
  input: { title: "Name the release", placeholder: "A short name" },
  editor: { title: "Edit the commit message", prefill: "Mend the parser\n\nIt dropped the last line." },
};

export const TODOS = [
  { content: "Read the code", status: "completed", priority: "high" },
  { content: "Write the change", status: "in_progress", priority: "high" },
  { content: "Run the tests", status: "pending", priority: "medium" },
  { content: "Rewrite everything", status: "cancelled", priority: "low" },
];

/** The sample tasks again and again, numbered from the fifth on. @param {number} count */
export function sampleTodos(count) {
  const rounds = Array.from({ length: Math.ceil(count / TODOS.length) }, (_, round) =>
    TODOS.map((todo, n) =>
      round === 0 ? todo : { ...todo, content: `${todo.content}, part ${round * TODOS.length + n + 1}` },
    ),
  );
  return rounds.flat().slice(0, count);
}

export const PAGE_FILES = {
  "index.html": `<!doctype html>
<html lang="en">
  <meta charset="utf-8">
  <title>Sample page</title>
  <link rel="stylesheet" href="style.css">
  <img src="logo.svg" alt="A green ring" width="96" height="96">
  <h1>Sample page</h1>
  <p id="status">The script has not run.</p>
  <button id="count">Clicked 0 times</button>
  <script src="script.js"></script>
</html>
`,
  "style.css": `body {
  padding: 3rem 1rem;
  background: #f1f7f2;
  color: #17301f;
  font-family: sans-serif;
  text-align: center;
}
`,
  "script.js": `document.getElementById("status").textContent = "The script is running.";
let clicks = 0;
document.getElementById("count").addEventListener("click", (event) => {
  event.target.textContent = \`Clicked \${++clicks} times\`;
});
`,
  "logo.svg": `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 96 96">
  <circle cx="48" cy="48" r="36" fill="none" stroke="#2f8f55" stroke-width="16"/>
</svg>
`,
};

export const TOUR = [
  "think A tour shows one of everything, so I start with a plan.",
  "tasks",
  "write tour/notes.md: # Notes\\n\\nThe colour is red.",
  "read tour/notes.md",
  "edit tour/notes.md: red => green",
  "run ls -l tour",
  "ask",
  "page tour",
  "markdown",
].join(", then ");

/** What agents print in one piece: a lock file's hash, an encoded image, a minified bundle, or plain prose. */
const LONG_UNITS = {
  word: "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",
  base64: "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg+/",
  code: '!function(e,t){"object"==typeof exports?module.exports=t():e.lib=t()}(this,function(){return{a:[1,2],b:"c"}});',
  prose: "The quick brown fox reads the code, changes one line and runs every test again. ",
};

/** How long each line of `lines` is: minified code, broken where a bundler breaks it. */
const CODE_LINE = 48 * 1024;

/** @param {string} unit @param {number} bytes */
const repeated = (unit, bytes) => unit.repeat(Math.ceil(bytes / unit.length)).slice(0, bytes);

/** That many bytes of one kind of text: one of LONG_UNITS repeated, or `lines` of code. @param {string} kind @param {number} bytes */
export function longText(kind, bytes) {
  if (kind === "lines") return repeated(`${repeated(LONG_UNITS.code, CODE_LINE - 1)}\n`, bytes);
  return repeated(LONG_UNITS[/** @type {keyof typeof LONG_UNITS} */ (kind)], bytes);
}

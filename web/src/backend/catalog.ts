// The sites, prompts and tools that the application comes with. They are shown in English in every language.

export type WorkspaceMode = "coding" | "cowork";

export const SITE_KINDS = ["App", "Dev Tool", "Preview", "Custom"] as const;

export interface Site {
  id: string;
  name: string;
  url: string;
  kind: (typeof SITE_KINDS)[number];
}

export interface Automation {
  id: string;
  name: string;
  description: string;
  prompt: string;
  mode: WorkspaceMode;
  /** In milliseconds. */
  lastRunAt?: number;
}

export interface CoworkStarter {
  title: string;
  subtitle: string;
  prompt: string;
}

export interface NativeTool {
  name: string;
  category: string;
  desc: string;
}

export interface CliExtension {
  name: string;
  desc: string;
}

export const defaultSites: readonly Site[] = [
  { id: "site-web", name: "Quorvel Web (Local)", url: "http://localhost:13000", kind: "App" },
  { id: "site-mail", name: "Mailpit Inbox", url: "http://localhost:18025", kind: "Dev Tool" },
  { id: "site-vite", name: "Vite Dev Server", url: "http://localhost:5173", kind: "Preview" },
];

export const defaultAutomations: readonly Automation[] = [
  {
    id: "auto-tests",
    name: "Run tests & summarize failures",
    description: "Executes the project's test suite and produces a structured markdown report.",
    prompt:
      "Run the project's test suite and typecheck. Summarize passing tests, any failures, and proposed fixes in a clear Markdown table.",
    mode: "coding",
  },
  {
    id: "auto-review",
    name: "Review current git diff",
    description: "Audits uncommitted changes for bugs, edge cases, and missing tests.",
    prompt:
      "Inspect `git status` and `git diff`. Review every changed file for bugs, regressions, or missing tests, and output an evidence summary.",
    mode: "coding",
  },
  {
    id: "auto-brief",
    name: "Draft weekly rollout brief",
    description: "Produces a clean stakeholder brief with a Monday/Wednesday/Friday table.",
    prompt:
      "Review recent repository progress and draft a concise first-week rollout brief with a Markdown table (Day | Action | What to look for) and rollback criteria.",
    mode: "cowork",
  },
  {
    id: "auto-docs",
    name: "Summarize project architecture",
    description: "Reads key entry points and produces a readable onboarding guide.",
    prompt:
      "Explore this repository and write a clear architectural summary covering modules, entry points, build commands, and key invariants.",
    mode: "cowork",
  },
];

export const coworkStarters: readonly CoworkStarter[] = [
  {
    title: "Draft a launch brief",
    subtitle: "Structured rollout table with readiness checks",
    prompt:
      "Draft a concise launch brief for this project. Include goals, a First-week rollout Markdown table (Day | Action | What to look for), and rollback guidance.",
  },
  {
    title: "Summarize project notes",
    subtitle: "Scan README, docs, and recent commits",
    prompt:
      "Read the project's README, changelog, and key folders, then summarize current status, open risks, and next steps.",
  },
  {
    title: "Plan an implementation spec",
    subtitle: "Read-only exploration before writing code",
    prompt:
      "Explore the codebase and propose a clear step-by-step implementation specification with affected files and verification criteria.",
  },
  {
    title: "Turn feedback into next steps",
    subtitle: "Prioritized backlog with owners & verification",
    prompt:
      "Review the codebase and organize the top technical improvements into a prioritized table with impact, effort, and verification steps.",
  },
];

export const nativeTools: readonly NativeTool[] = [
  { name: "read", category: "Files", desc: "Read file contents with line ranges and image inspection." },
  { name: "edit", category: "Files", desc: "Targeted exact/fuzzy text replacement with unified diff output." },
  { name: "write", category: "Files", desc: "Create new files or rewrite full file contents safely." },
  { name: "bash", category: "Shell", desc: "Execute terminal commands gated by Quorvel permission policy." },
  { name: "grep", category: "Search", desc: "Fast content search across project files." },
  { name: "find", category: "Search", desc: "Glob file discovery respecting ignore rules." },
  { name: "ls", category: "Files", desc: "Inspect directory listings inside the workspace." },
];

export const cliExtensions: readonly CliExtension[] = [
  { name: "quorvel-provider", desc: "Connects the agent to Quorvel's gateway models and device auth." },
  { name: "quorvel-permissions", desc: "Enforces ask / accept-edits / auto approval prompts." },
  { name: "quorvel-plan", desc: "Read-only exploration & Cowork planning mode." },
  { name: "quorvel-commands", desc: "Slash commands (/usage, /language, /help) & system context." },
  { name: "quorvel-header", desc: "Quorvel session identity and header metadata." },
];

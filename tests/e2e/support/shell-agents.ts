// Agents that do exactly what a test needs, and what the offline CLI never would: each is a line of shell.
import { dirname } from "node:path";
import type { App, LaunchOptions } from "./app";
import type { Desktop } from "./desktop";
import { Home } from "./home";

/** A launch whose CLI runs the file `agent.sh` of the folder it is started in, and otherwise ends at once. */
export function withShellAgents(desktop: Desktop): LaunchOptions {
  const home = new Home(desktop.folder);
  return { home, env: { QUORVEL_NODE: "sh", QUORVEL_CLI: home.write("cli.sh", "[ -f agent.sh ] && . ./agent.sh") } };
}

/** The script runs in a folder of its own, directly below the home folder. */
export async function startShellAgent(app: App, agent: string, generation: number, script: string): Promise<void> {
  const cwd = dirname(app.home.write(`${agent}-${generation}/agent.sh`, script));
  await app.invoke("agent_start", { agent, generation, cwd, permissionMode: "ask" });
}

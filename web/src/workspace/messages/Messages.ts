import type { ImageContent } from "../../agent/protocol";
import { PERMISSION_MODE_IDS } from "../../backend/answers";
import { COWORK_PREFIX } from "../../chat/cowork";
import type { Translate } from "../../i18n/translate";
import type { Folder } from "../Folder";
import type { Layout } from "../Layout";
import type { Modes } from "../Modes";
import type { AgentRuntime } from "../runtimes/AgentRuntime";
import type { Conversations } from "../runtimes/Conversations";
import type { PendingSend } from "../runtimes/PendingSend";
import type { Runtimes } from "../runtimes/Runtimes";
import { type Branches, parseBranchCommand } from "../sessions/Branches";
import { isPlanOn } from "../views/conversationView";
import { prompt } from "./prompt";
import { parseShellCommand, runUserShell } from "./userShell";

export interface StartPromptOptions {
  /** Switches the workspace to Cowork first. */
  readonly cowork?: boolean;
  /** Turns plan mode on first. */
  readonly plan?: boolean;
}

interface Parts {
  runtimes: Runtimes;
  branches: Branches;
  conversations: Conversations;
  folder: Folder;
  layout: Layout;
  modes: Modes;
  t: Translate;
}

const COMMIT_REQUEST = "Review the current changes, create a concise git commit, and ask me before pushing.";

/**
 * The road of a message to its agent. Nothing here rejects: what does not arrive goes back to the composer, and what
 * the agent took stays in the conversation alone.
 */
export class Messages {
  constructor(private readonly parts: Parts) {}

  /** Sends to the visible conversation, waiting for its agent if that is still starting. */
  readonly send = async (text: string, images?: readonly ImageContent[]): Promise<void> => {
    const runtime = this.parts.runtimes.visible;
    if (runtime) await this.#send(runtime, { text, images });
  };

  /** Sends from another section and shows the conversation. */
  readonly runCommand = (text: string): Promise<void> => {
    this.parts.layout.showChat();
    return this.send(text);
  };

  readonly requestCommit = (): Promise<void> => this.send(COMMIT_REQUEST);

  /** Sends a page's prompt, opening a folder for it first when none is open. */
  readonly startPrompt = async (text: string, { cowork, plan }: StartPromptOptions = {}): Promise<void> => {
    const { runtimes, conversations, folder, layout, modes } = this.parts;
    if (cowork) modes.setWorkspaceMode("cowork");
    layout.showChat();
    const project = folder.project ?? folder.get().recent[0] ?? (await conversations.askForFolder());
    if (project === null) return;
    if (runtimes.visible?.project !== project) conversations.openFolder(project);
    const runtime = runtimes.visible;
    if (!runtime) return;
    await runtime.whenStarted();
    if (plan && !isPlanOn(runtime.chat)) await runtime.command("/plan").catch(() => {});
    await this.#send(runtime, { text });
  };

  /** Sends what was typed during a compression that has just ended, in order. */
  async sendPending(runtime: AgentRuntime): Promise<void> {
    // Each waits in the list until its turn, so that an end of the agent meanwhile gives the rest back.
    while (!runtime.chat.compacting) {
      const message = runtime.pendingSends.shift();
      if (!message) return;
      await this.#deliver(runtime, message, true);
    }
  }

  async #send(runtime: AgentRuntime, message: PendingSend): Promise<void> {
    const { modes, branches, t } = this.parts;
    const { text, images = [] } = message;
    const branchPoint = parseBranchCommand(text);
    // Told to this agent alone, the mode would differ from the one on the screen.
    const mode = PERMISSION_MODE_IDS.find((candidate) => text.trim() === `/permissions ${candidate}`);
    if (mode) {
      if (images.length > 0) runtime.handBack({ text: "", images });
      return modes.setPermissionMode(mode);
    }
    if (runtime.starting) await runtime.whenStarted();
    // Sent as it stands, the command would move the agent to a new session and leave the window on the old one.
    if (branchPoint !== undefined) {
      if (images.length > 0) runtime.handBack({ text: "", images });
      return branches.branchTyped(runtime, text, branchPoint);
    }
    await branches.whenSettled(runtime);
    const shell = images.length === 0 && parseShellCommand(text);
    return shell ? runUserShell(runtime, shell, t) : this.#deliver(runtime, message, false);
  }

  async #deliver(runtime: AgentRuntime, message: PendingSend, steer: boolean): Promise<void> {
    const { modes, branches, t } = this.parts;
    if (runtime.chat.compacting) {
      if (runtime.pendingSends.length === 0) runtime.notice("info", t("chat.queuedDuringCompaction"));
      runtime.pendingSends.push(message);
      return;
    }
    const { text, images = [] } = message;
    const prefix = modes.get().workspaceMode === "cowork" && !text.startsWith("/") ? COWORK_PREFIX : "";
    const whileRunning = runtime.chat.running ? "followUp" : undefined;
    await runtime.reporting(prompt(runtime, prefix + text, images, steer ? "steer" : whileRunning));
    // Some of the agent's commands move it to another session at once, without a run whose end would tell.
    if (text.startsWith("/")) await branches.follow(runtime);
  }
}

import { AgentClient, AgentError } from "../../agent/client";
import type { AgentRecord, DialogAnswer } from "../../agent/protocol";
import { readMessages } from "../../agent/responses";
import type { PermissionMode } from "../../backend/answers";
import { createAgentTransport } from "../../backend/children";
import { errorText } from "../../base/errors";
import { readObject } from "../../base/read";
import { reduceChat } from "../../chat/reduce";
import { type ChatAction, type ChatState, emptyChat, type NoticeLevel } from "../../chat/state";
import type { Language } from "../../i18n/languages";
import { AgentProfile } from "./AgentProfile";
import { DialogTimers } from "./DialogTimers";
import type { PendingSend } from "./PendingSend";
import { asTyped, QueuedMessages } from "./QueuedMessages";

/** What a runtime asks of, and tells, the workspace around it. A disposed runtime tells it nothing. */
export interface RuntimeHost {
  /** Read at the moment of use, so that a change made during a wait applies. */
  currentModes(): { permissionMode: PermissionMode; language: Language };
  /** `streamed`: nothing but the content of an existing transcript item changed. */
  changed(runtime: AgentRuntime, streamed: boolean): void;
  received(runtime: AgentRuntime, record: AgentRecord): void;
  runEnded(runtime: AgentRuntime): void;
  compactionEnded(runtime: AgentRuntime): void;
  /** The last of the agent's dialogs has been answered, or has gone. */
  dialogsClosed(runtime: AgentRuntime): void;
}

const STREAMED_RECORDS: readonly unknown[] = ["message_update", "tool_execution_update", "bash_execution_update"];

/** One conversation: an agent child and the transcript that its records build. */
export class AgentRuntime {
  readonly client: AgentClient;
  readonly profile: AgentProfile;
  chat: ChatState = emptyChat();
  /** The saved session that the agent writes. */
  sessionFile: string | undefined;
  /** No saved session was ever opened in it. */
  draft = true;
  starting = false;
  /** Null while healthy, else the failure's text, which may be empty. */
  crashed: string | null = null;
  /** Messages typed while the agent compresses its context. */
  pendingSends: PendingSend[] = [];
  /** Texts on their way to the composer. They wait here while another conversation is visible. */
  forComposer: PendingSend[] = [];
  readonly queuedImages = new QueuedMessages();

  readonly #dialogTimers = new DialogTimers((id) => this.answerDialog(id, { cancelled: true }));
  #start: Promise<void> = Promise.resolve();
  #spawn: Promise<void> = Promise.resolve();
  #disposed = false;

  constructor(
    /** Also the agent id on the native side. */
    readonly id: string,
    readonly project: string,
    private readonly host: RuntimeHost,
  ) {
    this.client = new AgentClient(createAgentTransport(id), {
      onRecord: (record) => this.#receive(record),
      onExit: ({ code, stderr }) => this.#exited(code, stderr),
    });
    this.profile = new AgentProfile(this.client, () => this.#changed());
  }

  get healthy(): boolean {
    return this.crashed === null;
  }

  /** Its session file may be written to at any moment. */
  get working(): boolean {
    return this.chat.running || this.starting || this.chat.compacting;
  }

  get busy(): boolean {
    return this.working || this.chat.dialogs.length > 0;
  }

  /** It can be restarted without interrupting anything. */
  get idle(): boolean {
    return this.healthy && !this.busy;
  }

  get emptyDraft(): boolean {
    return this.draft && this.idle && this.chat.items.length === 0 && this.chat.queued.length === 0;
  }

  /** Everything that can show of a conversation in the background. The content of its items is left out. */
  get signature(): string {
    const { running, compacting, dialogs, queued, sessionName, items } = this.chat;
    const flags = [running, this.starting, !this.healthy, compacting].map(Number);
    return [...flags, dialogs.length, queued.length, this.sessionFile, sessionName, items.length].join("|");
  }

  /** Starts or restarts the agent; it holds `sessionPath` at once. Never rejects: a failure leaves the runtime crashed. */
  start(sessionPath?: string): Promise<void> {
    if (!this.starting && !this.#disposed) this.#start = this.#runStart(sessionPath);
    return this.#start;
  }

  /** Settles when the start in progress, if any, has ended, well or badly. */
  whenStarted(): Promise<void> {
    return this.#start;
  }

  /** A failed start can leave the child alive, but in another session and permission mode than the screen shows. */
  requireHealthy(): void {
    if (!this.healthy) throw new AgentError("the agent is not running", "exited");
  }

  /** Every change of the transcript goes through here. */
  dispatch(action: ChatAction): void {
    if (this.#disposed) return;
    const before = this.chat;
    const chat = reduceChat(before, action);
    if (chat === before) return;
    this.chat = chat;
    if (chat.editorText && chat.editorText !== before.editorText) this.forComposer.push({ text: chat.editorText.text });
    if (before.running && !chat.running) {
      this.profile.refreshStats();
      this.host.runEnded(this);
    }
    if (before.compacting && !chat.compacting) {
      this.profile.refreshStats();
      this.host.compactionEnded(this);
    }
    if (chat.dialogs !== before.dialogs) this.#dialogTimers.follow(chat.dialogs);
    if (before.dialogs.length > 0 && chat.dialogs.length === 0) this.host.dialogsClosed(this);
    this.#changed(action.type === "record" && STREAMED_RECORDS.includes(action.rec.type));
  }

  notice(level: NoticeLevel, text: string): void {
    this.dispatch({ type: "notice", level, text });
  }

  /** Awaits an action on this conversation and shows its failure in the transcript. */
  async reporting(action: Promise<unknown>, level: NoticeLevel = "error"): Promise<void> {
    try {
      await action;
    } catch (error) {
      this.notice(level, errorText(error));
    }
  }

  /** Gives messages that did not reach the agent back to the user. */
  handBack(...messages: PendingSend[]): void {
    this.forComposer.push(...messages);
    this.#changed();
  }

  answerDialog(id: string, answer: DialogAnswer): void {
    // The card stays on the screen until the next frame, so it can be answered a second time.
    if (!this.chat.dialogs.some((dialog) => dialog.id === id)) return;
    this.dispatch({ type: "dialog_done", id });
    this.client.notify({ type: "extension_ui_response", id, ...answer }).catch(() => {});
  }

  /** Sends one of the CLI's own slash commands. These take effect at once, also during a run. */
  command(message: string): Promise<unknown> {
    return this.client.call({ type: "prompt", message });
  }

  tellPermissionMode(mode: PermissionMode): Promise<void> {
    return this.reporting(this.command(`/permissions ${mode}`));
  }

  async loadHistory(): Promise<void> {
    this.dispatch({ type: "load", messages: readMessages(await this.client.call({ type: "get_messages" })) });
  }

  /** Asks the agent which session it writes and what it offers. */
  async refreshState(): Promise<void> {
    this.sessionFile = await this.profile.refreshState();
    await this.profile.refreshChoices();
    this.profile.refreshStats();
    this.#changed();
  }

  /** Ends the child and the subscription. Never rejects. */
  async dispose(): Promise<void> {
    this.#disposed = true;
    this.#dialogTimers.clear();
    this.pendingSends = [];
    // A stop that overtook the start on the native side would leave the child running.
    await this.#spawn.catch(() => {});
    await this.client.stop().catch(() => {});
    this.client.dispose();
  }

  async #runStart(sessionPath: string | undefined): Promise<void> {
    this.starting = true;
    this.crashed = null;
    if (sessionPath !== undefined) {
      this.sessionFile = sessionPath;
      this.draft = false;
    }
    this.#dropUndelivered();
    this.chat = reduceChat(this.chat, { type: "reset" });
    this.profile.slashCommands = [];
    this.#dialogTimers.clear();
    try {
      let { permissionMode, language } = this.host.currentModes();
      this.#spawn = this.client.start({ cwd: this.project, permissionMode, language });
      await this.#spawn;
      if (sessionPath !== undefined) {
        await this.client.call({ type: "switch_session", sessionPath });
        await this.loadHistory();
      }
      await this.refreshState();
      // A change of mode passes over a runtime that is starting, so it catches up here.
      while (permissionMode !== this.host.currentModes().permissionMode) {
        permissionMode = this.host.currentModes().permissionMode;
        await this.tellPermissionMode(permissionMode);
      }
    } catch (error) {
      // What a dying child said explains more than the failure of the call that was waiting for it.
      this.crashed ||= errorText(error);
    }
    this.starting = false;
    this.#changed();
  }

  #receive(record: AgentRecord): void {
    if (this.#disposed) return;
    if (record.type === "message_start") {
      const { role, content } = readObject(record.message);
      if (role === "user") this.queuedImages.delivered(content);
    }
    this.dispatch({ type: "record", rec: record });
    this.host.received(this, record);
  }

  #exited(code: number | null, stderr: string): void {
    this.crashed = stderr || (code === null ? "" : `exit ${code}`);
    this.#dropUndelivered();
    this.dispatch({ type: "stopped" });
  }

  /** What the agent had not taken ends with it, so it goes back to the user in the order it was sent, never again to an agent. */
  #dropUndelivered(): void {
    this.handBack(...this.queuedImages.takeUntaken(this.chat.queued).map(asTyped), ...this.pendingSends.splice(0));
  }

  #changed(streamed = false): void {
    if (!this.#disposed) this.host.changed(this, streamed);
  }
}

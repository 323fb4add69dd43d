import type { ModelInfo } from "../../agent/models";
import type { DialogAnswer } from "../../agent/protocol";
import type { NoticeLevel } from "../../chat/state";
import type { AgentRuntime } from "../runtimes/AgentRuntime";
import type { Runtimes } from "../runtimes/Runtimes";

/** Requests to the visible agent other than messages. Each does nothing without one, and none rejects. */
export class AgentControls {
  constructor(private readonly runtimes: Runtimes) {}

  readonly stop = () => this.#ask(({ client }) => client.call({ type: "abort" }), "warning");
  readonly stopShell = () => this.#ask(({ client }) => client.call({ type: "abort_bash" }).catch(() => {}));
  readonly togglePlan = () => this.#ask((runtime) => runtime.command("/plan"));
  readonly setModel = (model: ModelInfo) => this.#ask(({ profile }) => profile.setModel(model));
  readonly setThinkingLevel = (level: string) => this.#ask(({ profile }) => profile.setThinkingLevel(level));

  readonly compact = () =>
    this.#ask(async ({ client, profile }) => {
      await client.call({ type: "compact" });
      profile.refreshStats();
    });

  readonly answerDialog = (id: string, answer: DialogAnswer): void => this.runtimes.visible?.answerDialog(id, answer);

  async #ask(request: (runtime: AgentRuntime) => Promise<unknown>, level?: NoticeLevel): Promise<void> {
    const runtime = this.runtimes.visible;
    await runtime?.reporting(request(runtime), level);
  }
}

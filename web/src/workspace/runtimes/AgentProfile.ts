import type { AgentClient } from "../../agent/client";
import { type ModelInfo, readModelInfo } from "../../agent/models";
import {
  type AgentCommandInfo,
  type ContextStats,
  readAgentState,
  readCommands,
  readContextStats,
  readModels,
  readThinkingLevels,
} from "../../agent/responses";

/** What one agent has said about itself: its models, thinking levels, commands and context figures. */
export class AgentProfile {
  models: readonly ModelInfo[] = [];
  model: ModelInfo | undefined;
  thinkingLevel = "off";
  /** Empty means the default list. */
  thinkingLevels: readonly string[] = [];
  slashCommands: readonly AgentCommandInfo[] = [];
  contextStats: ContextStats | null = null;

  constructor(
    private readonly client: AgentClient,
    private readonly onChange: () => void,
  ) {}

  /** Takes the model and the level from the agent's state, turns automatic compression on, and answers the session file. */
  async refreshState(): Promise<string | undefined> {
    const state = readAgentState(await this.client.call({ type: "get_state" }));
    if (!state.autoCompactionEnabled) {
      await this.client.call({ type: "set_auto_compaction", enabled: true }).catch(() => {});
    }
    this.model = state.model;
    this.thinkingLevel = state.thinkingLevel ?? this.thinkingLevel;
    return state.sessionFile;
  }

  /** Only the models are indispensable: their failure rejects. */
  async refreshChoices(): Promise<void> {
    const [models, levels, commands] = await Promise.all([
      this.client.call({ type: "get_available_models" }),
      this.#askThinkingLevels(),
      this.client.call({ type: "get_commands" }).then(readCommands, () => []),
    ]);
    this.models = readModels(models);
    this.thinkingLevels = levels ?? [];
    this.slashCommands = commands;
  }

  /** Runs on its own; a failure leaves the old figures. */
  refreshStats(): void {
    this.client.call({ type: "get_session_stats" }).then(
      (response) => {
        this.contextStats = readContextStats(response);
        this.onChange();
      },
      () => {},
    );
  }

  async setModel(model: ModelInfo): Promise<void> {
    const { data } = await this.client.call({ type: "set_model", provider: model.provider, modelId: model.id });
    this.model = readModelInfo(data) ?? model;
    this.thinkingLevels = (await this.#askThinkingLevels()) ?? this.thinkingLevels;
    this.onChange();
  }

  /** The choice shows at once, and stays when the agent refuses it. */
  async setThinkingLevel(level: string): Promise<void> {
    this.thinkingLevel = level;
    this.onChange();
    await this.client.call({ type: "set_thinking_level", level });
  }

  #askThinkingLevels(): Promise<string[] | undefined> {
    return this.client.call({ type: "get_available_thinking_levels" }).then(readThinkingLevels, () => undefined);
  }
}

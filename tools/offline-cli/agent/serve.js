// The RPC mode: one response for every request on standard input, until that input ends.
import { appendFileSync } from "node:fs";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import { emit, fieldsOf, inputRecords, listOf, messageOf, textOf } from "../io.js";
import { knob, numberKnob } from "../knobs.js";
import { agentDir } from "../store.js";
import { availableModels, CAPABILITIES, thinkingLevelsOf } from "./catalog.js";
import { Conversation } from "./conversation.js";
import { Session } from "./session.js";
import { runShell } from "./shell.js";
import { COMMAND_INFOS, runSlashCommand } from "./slash.js";
import { answerDialog, setStatus } from "./ui.js";

/** @typedef {import("../io.js").Fields} Fields */

const conversation = new Conversation(process.cwd());
/** Stops all of the user's own commands: the request to do so names none. */
let userShells = new AbortController();

/** @param {Fields} request */
const userMessage = ({ message, images }) => ({ text: textOf(message), images: listOf(images) });

/** Each gives the response's data, or throws its error. @type {Record<string, (request: Fields) => unknown>} */
const REQUESTS = {
  get_state: () => ({
    model: conversation.model,
    sessionFile: conversation.session.path,
    thinkingLevel: conversation.thinkingLevel,
    autoCompactionEnabled: conversation.autoCompaction,
  }),
  set_auto_compaction: ({ enabled }) => {
    conversation.autoCompaction = enabled === true;
  },
  get_available_models: () => ({ models: availableModels() }),
  get_available_thinking_levels: () => ({ levels: thinkingLevelsOf(conversation.model) }),
  get_commands: () => ({ commands: COMMAND_INFOS }),
  get_messages: () => ({ messages: conversation.session.messages }),
  get_entries: () => ({ entries: conversation.session.entries, leafId: conversation.session.leafId }),
  get_session_stats: () => conversation.session.stats(conversation.model.contextWindow),
  switch_session: ({ sessionPath }) => {
    conversation.requireIdle();
    if (!textOf(sessionPath)) throw new Error("no session path given");
    conversation.session = Session.open(process.cwd(), textOf(sessionPath));
  },
  prompt: (request) => {
    const message = userMessage(request);
    if (!runSlashCommand(conversation, message.text)) conversation.prompt(message, request.streamingBehavior);
  },
  steer: (request) => conversation.enqueue("steering", userMessage(request)),
  follow_up: (request) => conversation.enqueue("followUp", userMessage(request)),
  clear_queue: () => conversation.clearQueue(),
  abort: () => conversation.abort(),
  bash: async ({ id, command, excludeFromContext }) => {
    const { session } = conversation;
    const result = await runShell(textOf(command), session.cwd, userShells.signal, (delta) =>
      emit({ type: "bash_execution_update", id, delta }),
    );
    session.appendMessage({ role: "bashExecution", command, ...result, excludeFromContext });
    return result;
  },
  abort_bash: () => {
    userShells.abort();
    userShells = new AbortController();
  },
  set_model: ({ provider, modelId }) => {
    const model = availableModels().find((known) => known.provider === provider && known.id === modelId);
    if (!model) throw new Error(`no such model: ${provider}/${modelId}`);
    conversation.model = model;
    return model;
  },
  set_thinking_level: ({ level }) => {
    if (!thinkingLevelsOf(conversation.model).includes(textOf(level))) throw new Error(`no such level: ${level}`);
    conversation.thinkingLevel = textOf(level);
  },
  set_session_name: (request) => {
    const name = textOf(request.name).trim();
    if (!name) throw new Error("the name cannot be empty");
    conversation.session.append({ type: "session_info", name });
    emit({ type: "session_info_changed", name });
  },
  compact: () => conversation.compact(),
};

/** @param {Fields} request */
async function respond(request) {
  const type = textOf(request.type);
  const envelope = { type: "response", id: request.id, command: type };
  try {
    const refusal = textOf(knob("refuse", type));
    if (refusal || !Object.hasOwn(REQUESTS, type)) throw new Error(refusal || `unknown request: ${type}`);
    emit({ ...envelope, success: true, data: await REQUESTS[type]?.(request) });
  } catch (error) {
    emit({ ...envelope, success: false, error: messageOf(error) });
  }
}

/** @param {string} permissionMode */
export async function serve(permissionMode) {
  conversation.permissions.setMode(permissionMode);
  // Commands run in process groups of their own, and would outlive us.
  process.on("exit", () => {
    userShells.abort();
    conversation.abort();
  });
  process.on("SIGTERM", () => process.exit(143));
  await sleep(numberKnob("startMs", 0));
  setStatus("quorvel-capabilities", { ...CAPABILITIES, ...fieldsOf(knob("capabilities")) });
  for await (const record of inputRecords()) {
    if (knob("log")) appendFileSync(join(agentDir, "offline-cli", "requests.jsonl"), `${JSON.stringify(record)}\n`);
    const exitStatus = knob("exit", textOf(record.type));
    if (typeof exitStatus === "number") process.exit(exitStatus);
    if (record.type === "extension_ui_response") answerDialog(record);
    else respond(record);
  }
  await conversation.abort();
  process.exit(0);
}

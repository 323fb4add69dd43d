import { createContext } from "react";
import type { DialogAnswer } from "../../agent/protocol";
import type { AgentShell } from "../../agent/statusPayloads";
import type { AgentDialog } from "../../chat/state";

/** What the list hands to the steps deep inside its messages. A new value renders them all, so a delta makes none. */
export interface Timeline {
  /** The dialogs to show under each tool step, by the call's id. */
  byTool: ReadonlyMap<string, readonly AgentDialog[]>;
  /** The id of the conversation's oldest pending dialog. */
  firstQuestion?: string;
  onAnswer: (dialogId: string, answer: DialogAnswer) => void;
  openBrowser: (address: string) => void;
  stopShell: (itemId: string) => void;
  shell: AgentShell;
}

export const TimelineContext = createContext<Timeline>({
  byTool: new Map(),
  onAnswer: () => {},
  openBrowser: () => {},
  stopShell: () => {},
  shell: "bash",
});

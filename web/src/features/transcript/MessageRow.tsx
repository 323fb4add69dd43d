import { memo, useContext } from "react";
import type { ChatItem, ShellItem, UserItem } from "../../chat/state";
import { showText } from "../../ui/longText/LongText";
import { AssistantMessage, type AssistantMessageProps } from "./AssistantMessage";
import { TerminalBlock } from "./activity/TerminalBlock";
import { CompactionDivider } from "./CompactionDivider";
import { ItemNotes } from "./notes";
import { TimelineContext } from "./TimelineContext";
import { UserImages } from "./UserImages";

interface MessageRowProps extends Omit<AssistantMessageProps, "item"> {
  item: ChatItem;
}

function UserMessage({ item }: { item: UserItem }) {
  return (
    <div className="user-bubble">
      {item.images && <UserImages images={item.images} />}
      {item.text !== "" && <p className="user-text">{showText(item.text)}</p>}
    </div>
  );
}

function OwnCommand({ item }: { item: ShellItem }) {
  const { shell, stopShell } = useContext(TimelineContext);
  return (
    <TerminalBlock
      shell={shell}
      command={item.command}
      output={item.output}
      state={item.status}
      exitCode={item.exitCode}
      truncated={item.truncated}
      own
      hidden={item.excludeFromContext}
      onStop={() => stopShell(item.id)}
    />
  );
}

/** One item of the transcript. It renders again only when the item has changed. */
export const MessageRow = memo(function MessageRow({ item, ...assistantProps }: MessageRowProps) {
  return (
    <div className={`msg msg-${item.kind}`} data-id={item.id}>
      {item.kind === "user" && <UserMessage item={item} />}
      {item.kind === "assistant" && <AssistantMessage item={item} {...assistantProps} />}
      {item.kind === "compaction" && <CompactionDivider item={item} />}
      {item.kind === "shell" && <OwnCommand item={item} />}
      {item.kind === "notice" && <ItemNotes item={item} />}
    </div>
  );
});

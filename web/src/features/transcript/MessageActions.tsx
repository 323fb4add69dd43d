import { createContext, useContext, useState } from "react";
import type { AssistantItem } from "../../chat/state";
import { useI18n } from "../../i18n/I18nContext";
import { IconButton } from "../../ui/IconButton";
import { IconBranch, IconCheck, IconCopy, IconMore, IconReuse, IconThumbDown, IconThumbUp } from "../../ui/icons";
import { useCopy } from "../../ui/useCopy";

export type Feedback = "up" | "down" | undefined;

/**
 * The user's thumbs. The list keeps them, because a message far above the reader leaves the page. Not by id: a branch
 * gives the ids of the messages it has cut off to new ones.
 */
export const FeedbackContext = createContext<WeakMap<AssistantItem, Feedback> | null>(null);

interface MessageActionsProps {
  item: AssistantItem;
  /** What Copy copies. */
  text: string;
  canBranch: boolean;
  onReuse: () => void;
  onBranch: () => void;
  onMore: () => void;
}

export function MessageActions({ item, text, canBranch, onReuse, onBranch, onMore }: MessageActionsProps) {
  const { t } = useI18n();
  const { copied, copy } = useCopy();
  const remembered = useContext(FeedbackContext);
  const [feedback, setFeedback] = useState(remembered?.get(item));
  const thumb = (choice: Feedback) => ({
    active: feedback === choice,
    "aria-pressed": feedback === choice,
    onClick() {
      const next = feedback === choice ? undefined : choice;
      remembered?.set(item, next);
      setFeedback(next);
    },
  });
  return (
    <div className="msg-actions">
      <IconButton label={t(copied ? "chat.copied" : "chat.copy")} onClick={() => copy(text)}>
        {copied ? <IconCheck size={15} /> : <IconCopy size={15} />}
      </IconButton>
      <IconButton label={t("chat.thumbsUp")} {...thumb("up")}>
        <IconThumbUp size={15} />
      </IconButton>
      <IconButton label={t("chat.thumbsDown")} {...thumb("down")}>
        <IconThumbDown size={15} />
      </IconButton>
      <IconButton label={t("chat.reuse")} onClick={onReuse}>
        <IconReuse size={15} />
      </IconButton>
      {/* A quick branch is done before the second half of a double click. */}
      <IconButton label={t("chat.branch")} disabled={!canBranch} onClick={({ detail }) => detail <= 1 && onBranch()}>
        <IconBranch size={15} />
      </IconButton>
      <IconButton label={t("chat.more")} onClick={onMore}>
        <IconMore size={15} />
      </IconButton>
    </div>
  );
}

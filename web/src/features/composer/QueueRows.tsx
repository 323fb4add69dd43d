import { stripCoworkPrefix } from "../../chat/cowork";
import { useI18n } from "../../i18n/I18nContext";
import { focusItem, focusList, focusPart, rebuildFocusList } from "../../ui/focusPlaces";
import { IconButton } from "../../ui/IconButton";
import { IconFileEdit, IconQueueArrow, IconSteer, IconTrash } from "../../ui/icons";
import type { ComposerProps } from "./composerProps";

type QueueRowsProps = Pick<ComposerProps, "queued" | "onSteerQueued" | "onEditQueued" | "onCancelQueued">;

const QUEUE = "queue";

/** The messages that the agent has not taken yet. */
export function QueueRows({ queued, onSteerQueued, onEditQueued, onCancelQueued }: QueueRowsProps) {
  const { t } = useI18n();
  // The agent's queue is emptied and filled again to take one message out of it.
  const rebuilding = (action: QueueRowsProps["onCancelQueued"], index: number) =>
    rebuildFocusList(QUEUE, Promise.resolve(action(index)));
  return (
    <section className="composer-queue" aria-label={t("chat.queued", { count: queued.length })} {...focusList(QUEUE)}>
      {queued.map((message, index) => {
        const text = stripCoworkPrefix(message.text);
        // The focus follows a message by its text, which stays when it is made steering and moves to the front.
        const sameBefore = queued.slice(0, index).filter((other) => stripCoworkPrefix(other.text) === text).length;
        return (
          // The text is part of the key so that a press begun on a row that the agent then takes hits no other.
          // biome-ignore lint/suspicious/noArrayIndexKey: the same text can wait twice.
          <div key={`${index} ${text}`} className="composer-queue-row" {...focusItem(`${sameBefore} ${text}`)}>
            <IconQueueArrow className="composer-queue-arrow" size={14} />
            <span className="composer-queue-text truncate" title={text}>
              {text}
            </span>
            <span className="composer-queue-actions">
              <button
                type="button"
                className="composer-queue-steer"
                title={t("chat.steerTitle")}
                aria-label={t("chat.steer")}
                onClick={() => rebuilding(onSteerQueued, index)}
                {...focusPart("steer")}
              >
                <IconSteer size={14} />
                <span>{t("chat.steer")}</span>
              </button>
              <IconButton
                className="composer-queue-icon"
                label={t("chat.editQueued")}
                onClick={() => rebuilding(onEditQueued, index)}
                {...focusPart("edit")}
              >
                <IconFileEdit size={14} />
              </IconButton>
              <IconButton
                className="composer-queue-icon composer-queue-del"
                label={t("chat.cancelQueued")}
                onClick={() => rebuilding(onCancelQueued, index)}
                {...focusPart("cancel")}
              >
                <IconTrash size={14} />
              </IconButton>
            </span>
          </div>
        );
      })}
    </section>
  );
}

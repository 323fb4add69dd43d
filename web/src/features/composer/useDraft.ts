import { type RefObject, useCallback, useEffect, useEffectEvent, useRef, useState } from "react";
import { useI18n } from "../../i18n/I18nContext";
import type { ExternalDraft } from "../../workspace/messages/ComposerInbox";
import { type Attachment, buildAttachment, restoredAttachments, workspaceAttachment } from "./attachments/attachment";

/** The message being written. */
interface Draft {
  readonly text: string;
  readonly attachments: readonly Attachment[];
  /** What last went wrong with an attachment. */
  readonly error: string | undefined;
  readonly setText: (text: string) => void;
  readonly setError: (error: string | undefined) => void;
  /** Answers whether any of the files was attached. */
  readonly addFiles: (files: readonly File[]) => Promise<boolean>;
  readonly addReference: (path: string) => void;
  readonly remove: (id: string) => void;
  readonly clear: () => void;
}

/**
 * Each new `externalDraft` is appended to the draft, and then `onHandedOver` is called. The field keeps the text, and
 * only `setText` writes it: a render that React has pending can run after the engine has put typed text into the field
 * and before React hears of the input, as happens while a run begins, and would put the text from before it back.
 */
export function useDraft(
  externalDraft: ExternalDraft | null,
  onHandedOver: () => void,
  field: RefObject<HTMLTextAreaElement | null>,
): Draft {
  const { t } = useI18n();
  const [text, setShownText] = useState("");
  const setText = useCallback(
    (next: string) => {
      if (field.current && field.current.value !== next) field.current.value = next;
      setShownText(next);
    },
    [field],
  );
  const [attachments, setAttachments] = useState<readonly Attachment[]>([]);
  const [error, setError] = useState<string>();
  const append = (added: readonly Attachment[]) => setAttachments((current) => [...current, ...added]);

  const takenId = useRef<number>(undefined);
  const take = useEffectEvent((handed: ExternalDraft) => {
    if (handed.id === takenId.current) return;
    takenId.current = handed.id;
    const current = field.current?.value ?? text;
    if (handed.text) setText(current ? `${current}\n${handed.text}` : handed.text);
    if (handed.images) append(restoredAttachments(handed.id, handed.images));
    onHandedOver();
  });
  useEffect(() => {
    if (externalDraft) take(externalDraft);
  }, [externalDraft]);

  return {
    text,
    attachments,
    error,
    setText,
    setError,
    async addFiles(files) {
      if (files.length === 0) return false;
      setError(undefined);
      const added: Attachment[] = [];
      for (const file of files) {
        const built = await buildAttachment(file).catch(() => undefined);
        if (built === "too-large") setError(t("chat.fileTooLarge", { name: file.name }));
        else if (built) added.push(built);
      }
      append(added);
      return added.length > 0;
    },
    addReference(path) {
      const attached = attachments.some((other) => other.kind === "workspace" && other.path === path);
      if (!attached) append([workspaceAttachment(path)]);
    },
    remove: (id) => setAttachments((current) => current.filter((attachment) => attachment.id !== id)),
    clear() {
      setText("");
      setAttachments([]);
      setError(undefined);
    },
  };
}

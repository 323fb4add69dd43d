import { type KeyboardEvent, memo, useEffect, useMemo, useRef } from "react";
import { useI18n } from "../../i18n/I18nContext";
import { classNames } from "../../ui/classNames";
import { IconButton } from "../../ui/IconButton";
import { IconArrowDown, IconImage } from "../../ui/icons";
import { KEYBOARD_FOCUSED } from "../../ui/keyboardFocus";
import { AttachmentStrip } from "./attachments/AttachmentStrip";
import { composeMessage } from "./attachments/composeMessage";
import { FilePicker } from "./attachments/FilePicker";
import { takePastedFiles } from "./attachments/paste";
import { useFileDrop } from "./attachments/useFileDrop";
import { ComposerBar } from "./ComposerBar";
import type { ComposerProps } from "./composerProps";
import { keyAction } from "./keys";
import { MessageField } from "./MessageField";
import { MetaRow } from "./MetaRow";
import { ModelSelect } from "./ModelSelect";
import { ChangesPill } from "./popovers/ChangesPill";
import { ContextPopover } from "./popovers/ContextPopover";
import { ModelPopover } from "./popovers/ModelPopover";
import { PermissionPopover } from "./popovers/PermissionPopover";
import { PlusMenu } from "./popovers/PlusMenu";
import { usePopovers } from "./popovers/usePopovers";
import { QueueRows } from "./QueueRows";
import { SlashMenu } from "./slash/SlashMenu";
import { buildSlashEntries } from "./slash/slashEntries";
import { slashEntryId, useSlashMenu } from "./slash/useSlashMenu";
import { useDraft } from "./useDraft";

/** The message box under the transcript. It keeps the draft; all else about the conversation comes from its owner. */
export const Composer = memo(function Composer(props: ComposerProps) {
  const { commands, planOn, disabled, changes, atBottom, sendKey = "enter", onSend } = props;
  const { t } = useI18n();
  const wrap = useRef<HTMLDivElement>(null);
  const form = useRef<HTMLFormElement>(null);
  const field = useRef<HTMLTextAreaElement>(null);
  const picker = useRef<HTMLInputElement>(null);
  // A text can be handed over at any time. What the user is typing in a dialog, a key perhaps, must not land here.
  const focusField = () => {
    const focused = document.activeElement;
    if (focused?.closest('[aria-modal="true"]')) return;
    // A disabled field takes the focus later, from nobody. Until then, typing must not press a button.
    if (field.current?.disabled && focused instanceof HTMLElement) focused.blur();
    else field.current?.focus();
  };

  const draft = useDraft(props.externalDraft, focusField, field);
  const popovers = usePopovers(wrap, focusField);
  const slashEntries = useMemo(() => buildSlashEntries(commands, planOn, t), [commands, planOn, t]);
  const slash = useSlashMenu(draft.text, slashEntries, disabled, (entry) => {
    draft.setText("");
    onSend(entry.insert);
    focusField();
  });

  const addFiles = async (files: readonly File[]) => {
    if (await draft.addFiles(files)) popovers.close();
  };
  const drop = useFileDrop(addFiles);

  // A disabled field loses the focus and cannot be given it.
  useEffect(() => {
    if (!disabled && document.activeElement === document.body) field.current?.focus();
  }, [disabled]);

  const canSend = !disabled && (draft.text.trim() !== "" || draft.attachments.length > 0);
  const send = () => {
    if (!canSend) return;
    const { message, images } = composeMessage(draft.text, draft.attachments);
    draft.clear();
    popovers.close();
    onSend(message, images.length > 0 ? images : undefined);
  };

  const onKeyDown = (event: KeyboardEvent) => {
    if (slash?.walkTabs(event.key)) return event.preventDefault();
    const action = keyAction(event.nativeEvent, sendKey, Boolean(slash?.entries.length));
    if (!action || disabled) return;
    event.preventDefault();
    if (action === "send") send();
    else if (action === "toggle-plan") props.onTogglePlan();
    else if (action === "pick-entry") slash?.pick(slash.active);
    else slash?.highlight(slash.active + (action === "next-entry" ? 1 : -1));
  };

  const popover = popovers.open &&
    !slash && { ...props, open: popovers.open, onUpdate: popovers.update, onClose: popovers.close };

  return (
    <div ref={wrap} className="composer-wrap">
      <ModelSelect models={props.models} model={props.model} onModel={props.onModel} />
      {(changes.files.length > 0 || !atBottom) && (
        <div className="composer-floating-bar">
          {changes.files.length > 0 && <ChangesPill {...props} popovers={popovers} />}
          {!atBottom && (
            <IconButton
              className="scroll-bottom-btn"
              label={t("timeline.scrollBottom")}
              onClick={() => props.onScrollBottom()}
            >
              <IconArrowDown size={15} />
            </IconButton>
          )}
        </div>
      )}
      <FilePicker ref={picker} onFiles={addFiles} />
      {slash && form.current && <SlashMenu menu={slash} anchor={form.current} />}
      {popover && (
        <>
          {popover.open.name === "plus" && (
            <PlusMenu
              {...popover}
              slashEntries={slashEntries}
              onAddReference={draft.addReference}
              onSetText={draft.setText}
            />
          )}
          {popover.open.name === "perm" && <PermissionPopover {...popover} />}
          {popover.open.name === "model" && <ModelPopover {...popover} />}
          {popover.open.name === "context" && <ContextPopover {...popover} />}
        </>
      )}
      {props.queued.length > 0 && <QueueRows {...props} />}
      <form
        ref={form}
        className={classNames("composer", drop.dragging && "dragging")}
        onSubmit={(event) => {
          event.preventDefault();
          send();
        }}
        {...drop.handlers}
      >
        {drop.dragging && (
          <div className="composer-drop-overlay">
            <IconImage size={22} />
            {t("chat.dropHint")}
          </div>
        )}
        {draft.attachments.length > 0 && (
          <AttachmentStrip
            attachments={draft.attachments}
            onError={draft.setError}
            onRemove={(id) => {
              // The keyboard's user goes on to the next attachment, where the focus is taken when this one goes.
              const byKey = document.activeElement?.matches(KEYBOARD_FOCUSED);
              draft.remove(id);
              if (!byKey) focusField();
            }}
          />
        )}
        {draft.error && (
          <p className="attach-error" role="alert">
            {draft.error}
          </p>
        )}
        <MessageField
          ref={field}
          text={draft.text}
          hasMessages={props.hasMessages}
          disabled={disabled}
          aria-controls={slash?.listId}
          aria-activedescendant={slash?.entries.length ? slashEntryId(slash, slash.active) : undefined}
          onChange={(event) => draft.setText(event.target.value)}
          onKeyDown={onKeyDown}
          onPaste={disabled ? undefined : (event) => takePastedFiles(event).then(addFiles)}
        />
        <ComposerBar
          {...props}
          popovers={popovers}
          canSend={canSend}
          onUpload={() => picker.current?.click()}
          onStop={() => {
            props.onStop();
            // The button is about to go away, and the focus with it.
            focusField();
          }}
        />
      </form>
      <MetaRow {...props} popovers={popovers} />
    </div>
  );
});

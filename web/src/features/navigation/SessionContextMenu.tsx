import { useState } from "react";
import { useI18n } from "../../i18n/I18nContext";
import { ContextMenu } from "../../ui/ContextMenu";

interface SessionContextMenuProps {
  x: number;
  y: number;
  /** The menu's accessible name. */
  title: string;
  archived: boolean;
  onRename: () => void;
  onFork: () => void;
  onArchive: (archived: boolean) => void;
  onDelete: () => void;
  onClose: () => void;
}

export function SessionContextMenu(props: SessionContextMenuProps) {
  const { t } = useI18n();
  const [armed, setArmed] = useState(false);
  const items = [
    { label: t("session.rename"), onSelect: props.onRename },
    { label: t("session.fork"), onSelect: props.onFork },
    {
      label: t(props.archived ? "session.unarchive" : "session.archive"),
      onSelect: () => props.onArchive(!props.archived),
    },
    {
      separatorBefore: true,
      danger: true,
      ...(armed
        ? { label: t("session.deleteConfirm"), className: "armed", onSelect: props.onDelete }
        : { label: t("session.delete"), keepOpen: true, onSelect: () => setArmed(true) }),
    },
  ];
  return <ContextMenu x={props.x} y={props.y} label={props.title} items={items} onClose={props.onClose} />;
}

import { ContextMenu, type ContextMenuItem } from "../ContextMenu";

const MARGIN = 8;
const MENU_WIDTH = 176;
const ITEM_HEIGHT = 34;

interface ImageContextMenuProps {
  /** The pointer's position in the window. */
  x: number;
  y: number;
  items: readonly Pick<ContextMenuItem, "label" | "onSelect" | "danger">[];
  onClose: () => void;
}

/** The menu of an image, above everything else in the window, the lightbox included. */
export function ImageContextMenu({ x, y, items, onClose }: ImageContextMenuProps) {
  return (
    <ContextMenu
      x={Math.max(MARGIN, Math.min(x, window.innerWidth - MENU_WIDTH - MARGIN))}
      y={Math.max(MARGIN, Math.min(y, window.innerHeight - ITEM_HEIGHT * items.length - 2 * MARGIN))}
      items={items}
      onClose={onClose}
      className="image-context-menu"
      itemClassName="image-context-item"
      closeOnScroll
    />
  );
}

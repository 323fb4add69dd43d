import { type DOMAttributes, type DragEvent, useState } from "react";

type DropHandlers = Pick<DOMAttributes<Element>, "onDragEnter" | "onDragOver" | "onDragLeave" | "onDrop">;

/** Makes the element that gets `handlers` a target for files. */
export function useFileDrop(onFiles: (files: File[]) => void): { dragging: boolean; handlers: DropHandlers } {
  // The pointer enters a child before it leaves the parent.
  const [depth, setDepth] = useState(0);
  return {
    dragging: depth > 0,
    handlers: {
      onDragEnter(event: DragEvent) {
        event.preventDefault();
        setDepth((current) => current + 1);
      },
      onDragOver: (event) => event.preventDefault(),
      onDragLeave: () => setDepth((current) => Math.max(0, current - 1)),
      onDrop(event) {
        event.preventDefault();
        setDepth(0);
        onFiles([...event.dataTransfer.files]);
      },
    },
  };
}

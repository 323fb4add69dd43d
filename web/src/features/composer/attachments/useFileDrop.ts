import { type DOMAttributes, type DragEvent, useState } from "react";

type DropHandlers = Pick<DOMAttributes<Element>, "onDragEnter" | "onDragOver" | "onDragLeave" | "onDrop">;

/** Dragged text is left to the text field. The engine shows dragged files as a list of URIs that cannot be read. */
function unlessText(handle: (event: DragEvent) => void): (event: DragEvent) => void {
  return (event) => {
    const { types } = event.dataTransfer;
    if (types.includes("text/plain") && !types.includes("text/uri-list") && !types.includes("Files")) return;
    event.preventDefault();
    handle(event);
  };
}

/**
 * Makes the element that gets `handlers` a target for files. A drop from another program arrives twice: empty from
 * the engine, and then with its files from the shell.
 */
export function useFileDrop(onFiles: (files: File[]) => void): { dragging: boolean; handlers: DropHandlers } {
  // The pointer enters a child before it leaves the parent.
  const [depth, setDepth] = useState(0);
  return {
    dragging: depth > 0,
    handlers: {
      onDragEnter: unlessText(() => setDepth((current) => current + 1)),
      onDragOver: unlessText(() => {}),
      onDragLeave: () => setDepth((current) => Math.max(0, current - 1)),
      onDrop: unlessText((event) => {
        setDepth(0);
        onFiles([...event.dataTransfer.files]);
      }),
    },
  };
}

import type { ExtensionWidget } from "../../chat/state";
import { useWorkspace } from "../contexts";
import { useStore } from "../useStore";

/** The lines that the agent's extensions show on one side of the composer. */
export function ExtensionWidgets({ placement }: Pick<ExtensionWidget, "placement">) {
  const widgets = useStore(useWorkspace().views.conversation, (view) => view.widgets);
  const placed = [...widgets].filter(([, widget]) => widget.placement === placement);
  if (placed.length === 0) return null;
  return (
    <div className="ext-widgets">
      {placed.map(([key, { lines }]) => (
        <pre key={key} className="ext-widget">
          {lines.join("\n")}
        </pre>
      ))}
    </div>
  );
}

import type { InspectorTab } from "./places";
import { Store } from "./Store";

export interface InspectorState {
  readonly open: boolean;
  readonly expanded: boolean;
  readonly tab: InspectorTab;
  readonly selectedToolId: string | null;
}

/** The state of the panel beside the transcript. */
export class InspectorPanel extends Store<InspectorState> {
  constructor() {
    super({ open: false, expanded: false, tab: "source", selectedToolId: null });
  }

  readonly openOn = (tab: InspectorTab) => this.set({ open: true, tab });
  readonly close = () => this.set({ open: false });

  readonly toggle = (tab: InspectorTab) => {
    const state = this.get();
    if (state.open && state.tab === tab) this.close();
    else this.openOn(tab);
  };

  readonly inspect = (tab: InspectorTab, toolId?: string) =>
    this.set({ open: true, tab, selectedToolId: toolId || null });

  /** Without a tool the selection stays. */
  readonly openChanges = (toolId?: string) =>
    this.set({ open: true, tab: "source", selectedToolId: toolId || this.get().selectedToolId });

  readonly selectTool = (selectedToolId: string) => this.set({ selectedToolId });
  readonly toggleExpanded = () => this.set({ expanded: !this.get().expanded });
  readonly collapse = () => this.set({ expanded: false });
}

import type { Automation, Site } from "../backend/catalog";
import { loadAutomations, loadSites, saveAutomations, saveSites } from "../backend/localStore";
import { Store } from "./Store";

/** The user's bookmarks and saved prompts. Each list is written whole at every change. */
export class Library extends Store<{ readonly sites: readonly Site[]; readonly automations: readonly Automation[] }> {
  constructor() {
    super({ sites: loadSites(), automations: loadAutomations() });
  }

  readonly saveSites = (sites: readonly Site[]): void => {
    this.set({ sites });
    saveSites(sites);
  };

  readonly saveAutomations = (automations: readonly Automation[]): void => {
    this.set({ automations });
    saveAutomations(automations);
  };
}

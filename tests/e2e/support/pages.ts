import type { App } from "./app";

/** Opens the home's project from the sidebar, and waits until its agent is ready. */
export async function openProject(app: App): Promise<void> {
  await app.click(".folder-row", "project");
  await app.waitFor(".composer textarea:enabled");
  await app.waitForNone(".agent-starting");
}

/** Clicks into a field and types there. */
export async function fillIn(app: App, selector: string, text: string): Promise<void> {
  await app.click(selector);
  await app.type(text);
}

/** All that the page keeps in web storage, as one text. */
export function storedValues(app: App): Promise<string> {
  return app.evaluate(() => JSON.stringify([localStorage, sessionStorage]));
}

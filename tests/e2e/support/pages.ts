import type { App } from "./app";

/** Clicks into a field and types there. */
export async function fillIn(app: App, selector: string, text: string): Promise<void> {
  await app.click(selector);
  await app.type(text);
}

/** All that the page keeps in web storage, as one text. */
export function storedValues(app: App): Promise<string> {
  return app.evaluate(() => JSON.stringify([localStorage, sessionStorage]));
}

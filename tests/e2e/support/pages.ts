import type { App } from "./app";
import { until } from "./processes";

/**
 * Clicks into a field and types there. A page that is still settling can move the field between the look and the
 * click, most of all on a busy machine, so the click is made again until the field has the focus.
 */
export async function fillIn(app: App, selector: string, text: string): Promise<void> {
  await until(`${selector} to take the focus`, async () => {
    await app.click(selector);
    return app.evaluate((field) => document.activeElement?.matches(field), selector);
  });
  await app.type(text);
}

/** All that the page keeps in web storage, as one text. */
export function storedValues(app: App): Promise<string> {
  return app.evaluate(() => JSON.stringify([localStorage, sessionStorage]));
}

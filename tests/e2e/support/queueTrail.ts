// What a test of the agent's queue did and saw, so that its failure tells which side lost a message.
import type { App } from "./app";
import { send } from "./conversation";

/** Now, in the page: the composer's text, the queue rows, the user's messages and the notes of the transcript. */
const seen = (app: App) =>
  app.evaluate(() => {
    const texts = (css: string) => Array.from(document.querySelectorAll(css), (node) => node.textContent ?? "");
    const composer = document.querySelector<HTMLTextAreaElement>(".composer textarea")?.value;
    return { composer, queue: texts(".composer-queue-text"), user: texts(".msg-user"), notes: texts(".note") };
  });

/** From now on, the page notes each press, key and input that it hears, where it went, and what the composer held. */
const listenInPage = (app: App) =>
  app.evaluate(() => {
    const heard: string[] = [];
    Reflect.set(window, "queueTrail", heard);
    const start = performance.now();
    const describe = (target: EventTarget | null) =>
      target instanceof Element ? `${target.localName}.${[...target.classList].join(".")}` : String(target);
    for (const type of ["mousedown", "keydown", "input", "focusin"]) {
      const note = (event: Event) => {
        const detail =
          event instanceof MouseEvent ? ` ${event.detail}` : event instanceof KeyboardEvent ? ` ${event.key}` : "";
        const composer = document.querySelector<HTMLTextAreaElement>(".composer textarea")?.value;
        const at = Math.round(performance.now() - start);
        heard.push(`${at} ms ${type}${detail} on ${describe(event.target)}, composer ${JSON.stringify(composer)}`);
      };
      addEventListener(type, note, { capture: true });
    }
  });

/**
 * Keeps, step by step, the composer's text before and after each step and the queue rows after it, and what the page
 * heard of the test's input. Laid into the message of a failure, with every request that the offline CLI's agents
 * received: a message that the composer let go of but that no agent received was lost between the page and the agent,
 * one that an agent received was lost by what it was sent next, and one that the composer still holds, or never held,
 * was never sent.
 */
export class QueueTrail {
  readonly #steps: string[] = [];

  private constructor(private readonly app: App) {}

  /** Runs `test`, and adds the trail to the message of its failure. */
  static async follow(app: App, test: (trail: QueueTrail) => Promise<void>): Promise<void> {
    app.home.logRequests();
    await listenInPage(app);
    const trail = new QueueTrail(app);
    try {
      await test(trail);
    } catch (error) {
      if (error instanceof Error) error.message += `\n${await trail.#told().catch((why) => `no trail: ${why}`)}`;
      throw error;
    }
  }

  /** Types the text into the composer and sends it with Enter. */
  send(text: string): Promise<void> {
    return this.step(`send ${JSON.stringify(text)}`, () => send(this.app, text));
  }

  async step(name: string, act: () => Promise<unknown>): Promise<void> {
    const before = await seen(this.app);
    let outcome = "";
    try {
      await act();
    } catch (error) {
      outcome = `, and failed: ${error instanceof Error ? error.message.split("\n")[0] : error}`;
      throw error;
    } finally {
      const after = await seen(this.app).catch(() => undefined);
      const text = (state?: { composer?: string }) => JSON.stringify(state?.composer);
      this.#steps.push(
        `${name}: composer ${text(before)} -> ${text(after)}, queue ${after?.queue.join(" | ")}${outcome}`,
      );
    }
  }

  async #told(): Promise<string> {
    const now = await seen(this.app);
    const heard = await this.app.evaluate(() => Reflect.get(window, "queueTrail") as string[]);
    const requests = this.app.home.requests().map(({ type, message, streamingBehavior }) => {
      const text = message === undefined ? "" : ` ${JSON.stringify(message)}`;
      return `  ${type}${text}${streamingBehavior ? ` (${streamingBehavior})` : ""}`;
    });
    return [
      "Steps, with the composer's text before and after each:",
      ...this.#steps.map((step) => `  ${step}`),
      `Now: composer ${JSON.stringify(now.composer)}, queue ${now.queue.join(" | ")}`,
      `  user's messages: ${now.user.join(" | ")}`,
      `  notes: ${now.notes.join(" | ")}`,
      "What the page heard:",
      ...heard.map((event) => `  ${event}`),
      "Requests that the agents received, oldest first:",
      ...requests,
    ].join("\n");
  }
}

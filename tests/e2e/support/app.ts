import type { ChildProcess } from "node:child_process";
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { EVENT_MS } from "./deadlines";
import type { Desktop } from "./desktop";
import { Home, REPOSITORY } from "./home";
import { childrenOf, endSession, environmentValue, isRunning, listensOn, signal, until } from "./processes";
import { freePort, WebDriverSession } from "./webdriver";

export const PRODUCT = join(REPOSITORY, "build/release/quorvel-desktop");
export const DRIVEN = `${PRODUCT}-driven`;

export interface LaunchOptions {
  /** A fresh one unless given. Launch twice with the same one to restart. */
  home?: Home;
  /** Laid over the home's own, which names the offline CLI. */
  env?: Record<string, string>;
  binary?: string;
}

/** How many times a launch is made before a port that it was to listen on is taken every time. */
const LAUNCH_TRIES = 5;

interface Driver {
  driver: ChildProcess;
  port: number;
}

/**
 * Starts a WebKitWebDriver on a port found free, or answers undefined when another file's driver took that port before
 * this one bound it: this one then ends, and the test would talk to the other, which starts the program on another
 * desktop.
 */
async function startDriver(desktop: Desktop, env: Record<string, string>): Promise<Driver | undefined> {
  const port = await freePort();
  const driver = desktop.spawn("WebKitWebDriver", [`--port=${port}`], env);
  const ended = () => driver.exitCode !== null || driver.signalCode !== null;
  const outcome = await until(`WebKitWebDriver to listen on port ${port}`, () =>
    ended() ? "ended" : listensOn(driver.pid ?? 0, port) && "listening",
  );
  if (outcome === "listening") return { driver, port };
  await endSession(driver);
  return undefined;
}

/** The port on which the driver told the program to listen for it. */
function portForTheDriver(pid: number): number {
  const address = environmentValue(pid, "WEBKIT_INSPECTOR_SERVER") ?? "";
  return Number(address.slice(address.lastIndexOf(":") + 1));
}

/** The driven program in its real window. Keys and clicks are the display's own, as a user's would be. */
export class App {
  private constructor(
    readonly desktop: Desktop,
    readonly home: Home,
    readonly pid: number,
    /** The X window's id. */
    readonly window: string,
    readonly session: WebDriverSession,
    private readonly driver: ChildProcess,
  ) {}

  /**
   * Resolves once the window is on the screen. A launch whose driver, or whose program, finds its port taken by another
   * process is made again.
   */
  static async launch(desktop: Desktop, options: LaunchOptions = {}): Promise<App> {
    const { home = new Home(desktop.folder), env, binary = DRIVEN } = options;
    for (let attempt = 1; attempt <= LAUNCH_TRIES; attempt++) {
      const started = await startDriver(desktop, { ...home.env, ...env });
      const app = started && (await App.start(desktop, home, binary, started));
      if (app) return app;
    }
    throw new Error(`each of ${LAUNCH_TRIES} launches found a port that it was to listen on taken`);
  }

  /**
   * Has the driver start the program. The driver names it a port, one found free a moment before, which another file's
   * program or driver can take meanwhile; the program then starts without listening, and the driver waits for it for
   * ever. That launch is given up, and answers undefined.
   */
  private static async start(desktop: Desktop, home: Home, binary: string, { driver, port }: Driver) {
    const stop = new AbortController();
    const session = WebDriverSession.open(port, binary, stop.signal);
    // Awaited below, or given up.
    session.catch(() => {});
    let pid: number | undefined;
    let app: App | undefined;
    try {
      pid = await until("the program", () => childrenOf(driver.pid ?? 0)[0]);
      // The program listens before it shows its window, or not at all.
      const window = await desktop.findWindow("^Quorvel$", pid);
      if (listensOn(pid, portForTheDriver(pid))) app = new App(desktop, home, pid, window, await session, driver);
      return app;
    } finally {
      // A launch given up leaves no program behind for the tests after it to see on the screen. The driver ends
      // without it.
      if (app === undefined) {
        stop.abort();
        if (pid !== undefined) signal(pid, "SIGTERM");
        await endSession(driver);
      }
    }
  }

  /**
   * Ends the program in its orderly way, if it still runs, and waits for that and for every process it started: a
   * launch with the same home then finds the storage that they wrote.
   */
  async quit(): Promise<void> {
    signal(this.pid, "SIGTERM");
    await until("the program to end", () => !isRunning(this.pid));
    await endSession(this.driver);
  }

  /** Runs the function in the page. It travels as text, so it can use nothing but its arguments. */
  async evaluate<Args extends unknown[], T>(script: (...args: Args) => T, ...args: Args): Promise<Awaited<T>> {
    const outcome = await this.session.post<{ value: Awaited<T>; error?: string }>("/execute/async", {
      // `__name` is a helper that the TypeScript runner writes into functions.
      script: `const __name = (value) => value, [args, done] = arguments;
        (async () => (${script})(...args))().then((value) => done({ value }), (error) => done({ error: String(error) }));`,
      args: [args],
    });
    if (outcome.error !== undefined) throw new Error(outcome.error);
    return outcome.value;
  }

  /** Calls a native command as the page would. A failure's message is the command's error text. */
  invoke(name: string, args: Record<string, unknown> = {}): Promise<unknown> {
    return this.evaluate((command, values) => window.quorvel.invoke(command, values), name, args);
  }

  /** The text of every matching element, now. Wait for one with `expect.poll` or `waitFor`. */
  texts(selector: string): Promise<string[]> {
    return this.evaluate(
      (css) => Array.from(document.querySelectorAll(css), (node) => node.textContent ?? ""),
      selector,
    );
  }

  /** Waits for a matching element whose text holds `text`. */
  async waitFor(selector: string, text = ""): Promise<void> {
    await until(`${selector} ${text}`, async () => (await this.texts(selector)).some((found) => found.includes(text)));
  }

  async waitForNone(selector: string): Promise<void> {
    await until(`${selector} to go`, async () => (await this.texts(selector)).length === 0);
  }

  /**
   * Moves the pointer onto the first enabled match whose text or label holds `text`, once it stands still and nothing
   * covers it. Answers whether it stands on a frame.
   */
  async hover(selector: string, text = ""): Promise<boolean> {
    const point = await until(`${selector} ${text} to be in reach`, async () => {
      const found = await this.evaluate(pointAt, selector, text);
      // Moving there may itself be what uncovers it.
      if (found) this.desktop.xdotool("mousemove", "--window", this.window, found.x, found.y);
      return found?.reachable ? found : undefined;
    });
    return point.onFrame;
  }

  /**
   * Resolves once the page has seen the click. A click on a frame is only sent: the frame alone hears it. Button 3 is
   * the secondary one.
   */
  async click(selector: string, text = "", button = 1): Promise<void> {
    if (await this.hover(selector, text)) this.desktop.xdotool("click", button);
    else await this.input("mouseup", "click", button);
  }

  /** Presses each key or chord in turn, named as xdotool does: "Return", "ctrl+k", "shift+Tab". */
  async press(...keys: string[]): Promise<void> {
    for (const key of keys) await this.input("keyup", "key", key);
  }

  /**
   * Gives the keyboard's focus to the first match whose text holds `text`, as a user who reached it with Tab would, and
   * fails when there is none or it does not take the focus: keys pressed next would go elsewhere.
   */
  async focus(selector: string, text = ""): Promise<void> {
    const focused = await this.evaluate(
      (css, wanted) => {
        const target = [...document.querySelectorAll<HTMLElement>(css)].find((node) =>
          node.textContent?.includes(wanted),
        );
        target?.focus();
        return target !== undefined && document.activeElement === target;
      },
      selector,
      text,
    );
    if (!focused) throw new Error(`${selector} ${text} is not there to take the focus`);
  }

  /** Types into whatever has the focus, and fails when that takes no text. A line feed is a line break, not Enter. */
  async type(text: string): Promise<void> {
    if (!(await this.evaluate((typed) => document.execCommand("insertText", false, typed), text))) {
      const focused = await this.evaluate(() => document.activeElement?.outerHTML.slice(0, 80));
      throw new Error(`typing ${JSON.stringify(text)} did nothing: the focus is on ${focused}`);
    }
  }

  async resize(width: number, height: number): Promise<void> {
    this.desktop.xdotool("windowsize", this.window, width, height);
    await until("the new size", () => this.evaluate((w, h) => innerWidth === w && innerHeight === h, width, height));
  }

  /** Saves the page as a PNG file. */
  async screenshot(path: string): Promise<void> {
    writeFileSync(path, await this.session.get<string>("/screenshot"), "base64");
  }

  /**
   * Sends real input and waits for the page to hear `event`, or to lose the focus to a dialog or a frame. Fails when
   * the page hears nothing of it: what the test does next would go wrong for a reason that it could not tell.
   */
  async input(event: string, ...command: (string | number)[]): Promise<void> {
    await this.evaluate(
      (type, limitMs) => {
        const heard = new Promise((resolve) => {
          for (const name of [type, "contextmenu"])
            addEventListener(name, () => resolve(true), { capture: true, once: true });
          addEventListener("blur", () => resolve(true), { once: true });
          setTimeout(() => resolve(false), limitMs);
        });
        Reflect.set(window, "inputHeard", heard);
      },
      event,
      EVENT_MS,
    );
    this.desktop.xdotool(...command);
    const heard = await this.evaluate(() => Reflect.get(window, "inputHeard") as Promise<boolean>).catch(
      async (error) => {
        // The input may have ended the program, and its page with it.
        if (await until("the program to end", () => !isRunning(this.pid)).catch(() => false)) return true;
        throw error;
      },
    );
    if (!heard) {
      throw new Error(`the page heard no ${event} within ${EVENT_MS} ms of xdotool ${command.join(" ")}`);
    }
  }
}

async function pointAt(selector: string, text: string) {
  const element = Array.from(document.querySelectorAll(selector)).find(
    (node) => !node.matches(":disabled") && `${node.textContent} ${node.ariaLabel ?? ""}`.includes(text),
  );
  if (!element) return undefined;
  element.scrollIntoView({ block: "nearest" });
  const centre = () => {
    const { left, top, width, height } = element.getBoundingClientRect();
    return { x: Math.round(left + width / 2), y: Math.round(top + height / 2) };
  };
  const before = centre();
  await new Promise(requestAnimationFrame);
  const { x, y } = centre();
  const target = document.elementFromPoint(x, y);
  const reachable = x === before.x && y === before.y && element.contains(target);
  return { x, y, reachable, onFrame: target instanceof HTMLIFrameElement };
}

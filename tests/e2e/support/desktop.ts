import { type ChildProcess, execFileSync } from "node:child_process";
import { closeSync, fstatSync, mkdtempSync, openSync, readSync, realpathSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { GIT_TEST_SETTINGS } from "../../support/git";
import { endSession, firstLineOf, spawnInSession, until } from "./processes";

// No service folders: nothing installed on this machine is started on the tests' behalf.
const BUS_CONFIGURATION = `<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>
<policy context="default"><allow send_destination="*"/><allow receive_sender="*"/><allow own="*"/></policy></busconfig>`;

const SCREEN = { width: 1600, height: 1000 };

export interface Bounds {
  x: number;
  y: number;
  width: number;
  height: number;
}

/** A private display with a window manager and a session bus. It shares nothing with the user's own. */
export class Desktop {
  readonly folder = realpathSync(mkdtempSync(join(tmpdir(), "quorvel-desktop-")));
  readonly env: Record<string, string> = {
    PATH: process.env.PATH ?? "",
    HOME: this.folder,
    TMPDIR: this.folder,
    LANG: "C.UTF-8",
    NO_AT_BRIDGE: "1",
    // For the application's own git.
    ...GIT_TEST_SETTINGS,
  };
  private readonly children: ChildProcess[] = [];

  async start(): Promise<this> {
    const display = this.spawn("Xvfb", [
      "-displayfd",
      "1",
      "-screen",
      "0",
      `${SCREEN.width}x${SCREEN.height}x24`,
      "-noreset",
      "-fbdir",
      this.folder,
    ]);
    this.env.DISPLAY = `:${await firstLineOf(display)}`;
    const busFile = join(this.folder, "bus.conf");
    writeFileSync(busFile, BUS_CONFIGURATION);
    const bus = this.spawn("dbus-daemon", [`--config-file=${busFile}`, "--print-address"]);
    this.env.DBUS_SESSION_BUS_ADDRESS = await firstLineOf(bus);
    await firstLineOf(this.spawn("openbox", ["--startup", "echo ready"]));
    return this;
  }

  /** Ends every program started on it, the last first, and removes its folder once nothing they started is left. */
  async stop(): Promise<void> {
    const faults: unknown[] = [];
    // One program that will not end must not keep the others, the display among them, running.
    for (const child of this.children.reverse()) await endSession(child).catch((fault) => faults.push(fault));
    rmSync(this.folder, { recursive: true, force: true });
    if (faults.length > 0) throw new AggregateError(faults, "the desktop's programs did not all end");
  }

  /**
   * Starts a program on this desktop, with piped input and output, in a session of its own. It is ended with the
   * desktop at the latest, and all that it started with it.
   */
  spawn(program: string, args: string[] = [], env: Record<string, string> = {}, cwd?: string): ChildProcess {
    const stderr = process.env.QUORVEL_TEST_VERBOSE ? "inherit" : "ignore";
    const child = spawnInSession(program, args, { cwd, env: { ...this.env, ...env }, stdio: ["pipe", "pipe", stderr] });
    this.children.push(child);
    return child;
  }

  /** Runs a program on this desktop to its end and answers its output. */
  run(program: string, ...args: (string | number)[]): string {
    return execFileSync(program, args.map(String), { env: this.env, encoding: "utf8", stdio: "pipe" }).trim();
  }

  xdotool(...args: (string | number)[]): string {
    return this.run("xdotool", ...args);
  }

  /**
   * Waits for a visible window of the process `pid` whose title matches the pattern, and answers its id. The owner is
   * named, for a window of the same title can outlive its process by a moment, or belong to another.
   */
  findWindow(titlePattern: string, pid: number | undefined): Promise<string> {
    return until(`a window titled ${titlePattern} of process ${pid}`, () =>
      pid === undefined
        ? undefined
        : this.xdotool("search", "--onlyvisible", "--all", "--limit", 1, "--pid", pid, "--name", titlePattern),
    );
  }

  /** How many pixels of the screen's middle row have this colour (0xRRGGBB) right now. Cheap enough to poll. */
  countInMiddleRow(colour: number): number {
    const row = this.readRows(SCREEN.height / 2, 1);
    return row.filter((pixel) => (pixel & 0xffffff) === colour).length;
  }

  /**
   * How many pixels of the screen, right of `left` or below `top`, have one of these colours (0xRRGGBB) right now:
   * where a window whose top left corner stays put has grown beyond `left` and `top`. A few milliseconds a call.
   */
  countBeyond(left: number, top: number, colours: number[]): number {
    const wanted = new Set(colours);
    const pixels = this.readRows(0, SCREEN.height);
    let count = 0;
    for (let y = 0; y < SCREEN.height; y++) {
      for (let x = y < top ? left : 0; x < SCREEN.width; x++) {
        if (wanted.has((pixels[y * SCREEN.width + x] ?? 0) & 0xffffff)) count++;
      }
    }
    return count;
  }

  /** The pixels of `count` rows of the screen from `first`, as they are now. */
  private readRows(first: number, count: number): Uint32Array {
    const rows = new Uint32Array(SCREEN.width * count);
    const screen = openSync(join(this.folder, "Xvfb_screen0"), "r");
    // The file ends with the pixels.
    const start = fstatSync(screen).size - SCREEN.width * SCREEN.height * 4;
    readSync(screen, rows, { position: start + first * SCREEN.width * 4 });
    closeSync(screen);
    return rows;
  }

  boundsOf(window: string): Bounds {
    const report = this.run("xwininfo", "-id", window);
    const field = (name: string) => Number(new RegExp(`${name}: +(-?\\d+)`).exec(report)?.[1]);
    return {
      x: field("Absolute upper-left X"),
      y: field("Absolute upper-left Y"),
      width: field("Width"),
      height: field("Height"),
    };
  }
}

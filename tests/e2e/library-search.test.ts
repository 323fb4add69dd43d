import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, realpathSync, symlinkSync } from "node:fs";
import { basename, dirname, join } from "node:path";
import { expect, it, onTestFinished } from "vitest";
import { DRIVEN, PRODUCT } from "./support/app";
import { setUpDesktop } from "./support/fixtures";
import { Home } from "./support/home";
import { mappedFiles, stopChild } from "./support/processes";

const { desktop } = setUpDesktop();
const SODIUM = "libsodium.so.23";

function isElf(file: string): boolean {
  return readFileSync(file).subarray(0, 4).equals(Buffer.from("\x7fELF", "latin1"));
}

/** The folders of a program's run path, as the loader reads them. */
function runPath(program: string): string[] {
  const dynamic = execFileSync("readelf", ["--dynamic", program], { encoding: "utf8" });
  return Array.from(dynamic.matchAll(/\((?:RPATH|RUNPATH)\).*\[(.*)\]/g), ([, path = ""]) => path.split(":")).flat();
}

/** The system's own libsodium, which the program takes when started from the repository. */
function systemSodium(): string {
  const linked = execFileSync("ldd", [PRODUCT], { encoding: "utf8" });
  return realpathSync(new RegExp(`${SODIUM} => (\\S+)`).exec(linked)?.[1] ?? "");
}

function symbols(file: string, which: "--undefined-only" | "--defined-only"): string[] {
  const table = execFileSync("nm", ["--dynamic", "--format=posix", which, file], { encoding: "utf8" });
  return table.split("\n").map((line) => line.split(" ")[0] ?? "");
}

/**
 * Builds a libsodium that gives the program every function it takes from the real one, and whose constructor, which
 * runs as soon as the loader has mapped it, leaves the file `ran`.
 */
function plantSodium(path: string, program: string, ran: string): void {
  const provided = new Set(symbols(systemSodium(), "--defined-only"));
  const taken = symbols(program, "--undefined-only").filter((name) => name !== "" && provided.has(name));
  expect(taken).not.toEqual([]);
  mkdirSync(dirname(path), { recursive: true });
  execFileSync("clang-16", ["-shared", "-fPIC", "-x", "c", "-o", path, "-"], {
    input: `#include <fcntl.h>
      #include <unistd.h>
      __attribute__((constructor)) static void planted(void) { close(open(${JSON.stringify(ran)}, O_CREAT | O_WRONLY, 0644)); }
      ${taken.map((name) => `int ${name}(void) { return 0; }`).join("\n")}`,
  });
}

it("every program built looks for libraries only in absolute folders or in its own", () => {
  const built = dirname(PRODUCT);
  const programs = readdirSync(built, { withFileTypes: true })
    .filter((entry) => entry.isFile() && isElf(join(built, entry.name)))
    .map((entry) => join(built, entry.name));
  expect(programs).toEqual(expect.arrayContaining([PRODUCT, DRIVEN]));
  for (const program of programs) {
    for (const folder of runPath(program)) expect(folder, program).toMatch(/^(\/|\$(ORIGIN|\{ORIGIN\})(\/|$))/);
  }
  expect([PRODUCT, DRIVEN].map(runPath)).toEqual([
    ["$ORIGIN/../lib/quorvel-desktop"],
    ["$ORIGIN/../lib/quorvel-desktop"],
  ]);
});

it.each([PRODUCT, DRIVEN].map((program) => [basename(program), program]))(
  "%s, started in a folder that plants a libsodium, runs none of it",
  async (_, program) => {
    const folder = mkdtempSync(join(desktop.folder, "clone-"));
    const ran = join(folder, "planted code ran");
    // Each place that a relative search path could name: the folder, its lib folder, and "$/..", the folder again.
    mkdirSync(join(folder, "$"));
    plantSodium(join(folder, "lib/quorvel-desktop", SODIUM), program, ran);
    symlinkSync(join("lib/quorvel-desktop", SODIUM), join(folder, SODIUM));

    const started = desktop.spawn(program, [], new Home(desktop.folder).env, folder);
    onTestFinished(() => stopChild(started));
    await desktop.findWindow("^Quorvel$", started.pid);
    expect(existsSync(ran)).toBe(false);
    const sodium = mappedFiles(started.pid ?? 0).filter((file) => basename(file).startsWith("libsodium.so"));
    expect(sodium).toEqual([systemSodium()]);
  },
);
